/*
 * Plays the mixer's sound through an audio context that the page creates on a user gesture. open()
 * arms the listeners; once the context runs it calls started(), and from then on its callback asks
 * pull() for interleaved stereo and splits it into two channels. The exported functions reach the
 * C++ object through g_output, so one output at a time is served. Before started() and after
 * close(), pull() gives null and the page plays silence.
 */
#include "frontend/web/audio_output.h"

#include <emscripten.h>

#include <algorithm>

#include "platform/audio/mixer.h"
#include "platform/core/log.h"

namespace {
constexpr int kBufferFrames = 1024;  // about 23 ms at 44.1 kHz, as the desktop device

pl::AudioOutput* g_output = nullptr;  // the page has one audio context, so one output
}  // namespace

// The page's side: makes the audio context on the first gesture and feeds it from pull().
EM_JS(void, pl_audio_arm, (int frames), {
  const AudioCtor = window.AudioContext || window.webkitAudioContext;
  if (!AudioCtor) { console.info('passline: no Web Audio, the game stays muted'); return; }
  const start = () => {
    for (const type of ['touchend', 'mousedown', 'keydown']) window.removeEventListener(type, start, true);
    let context;
    try { context = new AudioCtor({ latencyHint: 'interactive' }); } catch (e) { console.info('passline: no sound', e); return; }
    const node = context.createScriptProcessor(frames, 0, 2);
    node.onaudioprocess = (event) => {
      const out = event.outputBuffer;
      const left = out.getChannelData(0), right = out.getChannelData(1);
      const ptr = Module._pl_audio_pull(out.length);
      if (!ptr) { left.fill(0); right.fill(0); return; }
      const mix = HEAPF32.subarray(ptr >> 2, (ptr >> 2) + out.length * 2);
      for (let i = 0; i < out.length; ++i) { left[i] = mix[2 * i]; right[i] = mix[2 * i + 1]; }
    };
    node.connect(context.destination);
    Module.passlineAudio = context;
    const announce = () => { if (context.state === 'running') Module._pl_audio_started(context.sampleRate); };
    context.onstatechange = announce;
    context.resume().then(announce, () => {});
  };
  for (const type of ['touchend', 'mousedown', 'keydown']) window.addEventListener(type, start, true);
});

EM_JS(void, pl_audio_suspend, (int paused), {
  const context = Module.passlineAudio;
  if (!context) return;
  (paused ? context.suspend() : context.resume()).catch(() => {});
});

EM_JS(void, pl_audio_stop, (), {
  const context = Module.passlineAudio;
  if (context) context.close().catch(() => {});
  Module.passlineAudio = null;
});

extern "C" {
EMSCRIPTEN_KEEPALIVE float* pl_audio_pull(int frames) { return g_output ? g_output->pull(frames) : nullptr; }
EMSCRIPTEN_KEEPALIVE void pl_audio_started(int rate) {
  if (g_output) g_output->started(rate);
}
}

namespace pl {

bool AudioOutput::open(Mixer& mixer) {
  close();
  mixer_ = &mixer;
  g_output = this;
  buffer_.assign(kBufferFrames * 2, 0.0f);
  pl_audio_arm(kBufferFrames);
  return true;
}

void AudioOutput::started(int rate) {
  // The page announces the context whenever it turns to running, so a resume after a pause comes
  // here again and must not start the output twice.
  if (running_ || !mixer_) return;
  rate_ = rate;
  running_ = true;
  // From here on the audio context, not the frame clock, moves playback on.
  mixer_->setOutputActive(true);
  log::info("sound on Web Audio: {} Hz, 2 channels", rate_);
}

float* AudioOutput::pull(int frames) {
  if (!running_ || !mixer_ || frames <= 0) return nullptr;
  // Stereo takes two floats per frame: 1024 frames fit the 2048 floats from open(), while 2048
  // frames would grow the buffer to 4096. Growing may move it, so the page must take the pointer
  // anew at each callback, as it does.
  if (static_cast<size_t>(frames) * 2 > buffer_.size()) buffer_.resize(static_cast<size_t>(frames) * 2);
  mixer_->mix(buffer_.data(), frames, rate_, 2);
  return buffer_.data();
}

void AudioOutput::close() {
  // Only the current output may stop the page's context: if another one was opened since, closing
  // this one must leave that one alone.
  if (g_output == this) {
    pl_audio_stop();
    g_output = nullptr;
  }
  // Hands playback back to the frame clock; the mixer must still exist at this point.
  if (mixer_ && running_) mixer_->setOutputActive(false);
  mixer_ = nullptr;
  running_ = false;
}

void AudioOutput::pause(bool paused) {
  if (mixer_) pl_audio_suspend(paused ? 1 : 0);
}

}  // namespace pl
