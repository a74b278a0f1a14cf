#include "frontend/web/local_storage_files.h"

#include <emscripten.h>

#include "platform/core/log.h"

// Errors come back as 0 (or -1) with the browser's reason on the console: a full or refused
// localStorage must reach the store as a failed write, never as an exception.
EM_JS(int, pl_files_restore, (const char* prefixPtr), {
  const prefix = UTF8ToString(prefixPtr);
  let storage;
  try { storage = window.localStorage; if (!storage) return -1; } catch (e) { return -1; }
  let count = 0;
  const keys = [];
  for (let i = 0; i < storage.length; ++i) keys.push(storage.key(i));
  for (const key of keys) {
    // An entry kept aside (below) stays for whoever looks into it; it is no file of the store.
    if (!key || !key.startsWith(prefix) || /[.]corrupt-[0-9]+$/.test(key)) continue;
    const path = key.substring(prefix.length);
    const stored = storage.getItem(key) || "";
    let text;
    try {
      text = atob(stored);
    } catch (e) {
      // Not base64: no file can be made of it. It is moved aside, not dropped, as the store
      // keeps a damaged file, and the store starts afresh without it.
      let n = 1;
      while (storage.getItem(key + '.corrupt-' + n) !== null) ++n;
      try { storage.setItem(key + '.corrupt-' + n, stored); storage.removeItem(key); } catch (e2) {}
      console.error('passline: saved file ' + path + ' could not be read back (' + e + '); kept as ' +
                    key + '.corrupt-' + n);
      continue;
    }
    try {
      const bytes = new Uint8Array(text.length);
      for (let j = 0; j < text.length; ++j) bytes[j] = text.charCodeAt(j);
      FS.mkdirTree(path.substring(0, path.lastIndexOf('/')) || '/');
      FS.writeFile(path, bytes);
      ++count;
    } catch (e) {
      console.warn('passline: saved file ' + path + ' could not be read back: ' + e);
    }
  }
  return count;
});

// Builds the text in pieces of 0x8000 (32768) bytes, because apply passes each byte as an argument
// and engines limit how many a call takes. 70000 bytes take three pieces.
EM_JS(int, pl_files_save, (const char* keyPtr, const char* data, int size), {
  const bytes = HEAPU8.subarray(data, data + size);
  let text = "";
  for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  try {
    window.localStorage.setItem(UTF8ToString(keyPtr), btoa(text));
    return 1;
  } catch (e) {
    console.warn('passline: progress could not be saved: ' + e);
    return 0;
  }
});

EM_JS(void, pl_files_remove, (const char* keyPtr), {
  try { window.localStorage.removeItem(UTF8ToString(keyPtr)); } catch (e) {}
});

namespace pl {

int LocalStorageFiles::restore() { return pl_files_restore(kKeyPrefix); }

// The size goes along with the pointer, so zero bytes inside the file are kept.
bool LocalStorageFiles::save(const std::string& path, std::string_view bytes) {
  const std::string key = kKeyPrefix + path;
  return pl_files_save(key.c_str(), bytes.data(), static_cast<int>(bytes.size())) == 1;
}

void LocalStorageFiles::remove(const std::string& path) {
  const std::string key = kKeyPrefix + path;
  pl_files_remove(key.c_str());
}

}  // namespace pl
