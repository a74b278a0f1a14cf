#include "frontend/web/audio_output.h"

#include <emscripten.h>

#include <algorithm>

#include "platform/audio/mixer.h"
#include "platform/core/log.h"

namespace {
constexpr int kBufferFrames = 1024;  // a chunk: about 23 ms at 44.1 kHz, as the desktop device's buffer
constexpr int kQueuedChunks = 3;     // mixed ahead of the audio thread

pl::AudioOutput* g_output = nullptr;  // the page has one audio context, so one output
}  // namespace

// The page's side. The audio context is made on the first touch, click or key, and each
// further gesture asks it to run until it does (a browser may refuse the first). An audio
// worklet plays the mix on the audio thread from chunks the main thread mixes ahead: the
// worklet hands each chunk back once played, which is when the next is mixed, so about
// `queued` frames wait in between, and an empty queue plays silence rather than stalling.
EM_JS(void, pl_audio_arm, (int frames, int queued), {
  const AudioCtor = window.AudioContext || window.webkitAudioContext;
  if (!AudioCtor) { console.info('passline: no Web Audio, the game stays muted'); return; }
  const gestures = ['touchend', 'mousedown', 'keydown'];
  let context = null, starting = null;
  const processor = `
    class PasslineOutput extends AudioWorkletProcessor {
      constructor() {
        super();
        this.queue = [];
        this.at = 0;
        this.port.onmessage = (e) => this.queue.push(e.data);
      }
      process(inputs, outputs) {
        const left = outputs[0][0], right = outputs[0][1] || left;
        let i = 0;
        while (i < left.length && this.queue.length) {
          const chunk = this.queue[0], frames = chunk.length >> 1;
          const n = Math.min(left.length - i, frames - this.at);
          for (let k = 0; k < n; ++k) { left[i + k] = chunk[2 * (this.at + k)]; right[i + k] = chunk[2 * (this.at + k) + 1]; }
          i += n;
          this.at += n;
          if (this.at >= frames) { this.queue.shift(); this.at = 0; this.port.postMessage(chunk, [chunk.buffer]); }
        }
        left.fill(0, i);
        if (right !== left) right.fill(0, i);
        return true;
      }
    }
    registerProcessor('passline-output', PasslineOutput);`;
  const feed = (port, chunk) => {
    const ptr = Module._pl_audio_pull(frames);
    if (ptr) chunk.set(HEAPF32.subarray(ptr >> 2, (ptr >> 2) + frames * 2));
    else chunk.fill(0);
    port.postMessage(chunk, [chunk.buffer]);
  };
  const connect = async () => {
    const url = URL.createObjectURL(new Blob([processor], { type: 'text/javascript' }));
    try { await context.audioWorklet.addModule(url); } finally { URL.revokeObjectURL(url); }
    const node = new AudioWorkletNode(context, 'passline-output', { numberOfInputs: 0, outputChannelCount: [2] });
    node.port.onmessage = (e) => feed(node.port, e.data);  // a chunk played: mix the next into it
    node.connect(context.destination);
    for (let i = 0; i < queued; ++i) feed(node.port, new Float32Array(frames * 2));
  };
  const running = () => {
    if (context.state !== 'running') return;
    for (const type of gestures) window.removeEventListener(type, start, true);
    Module._pl_audio_started(context.sampleRate);
  };
  const start = () => {
    if (!context) {
      try { context = new AudioCtor({ latencyHint: 'interactive' }); } catch (e) { console.info('passline: no sound', e); return; }
      if (!context.audioWorklet) { console.info('passline: no audio worklets, the game stays muted'); context.close(); return; }
      Module.passlineAudio = context;
      context.onstatechange = () => { if (starting === null) running(); };
      starting = connect().then(() => { starting = null; running(); },
                                (e) => console.info('passline: no sound: ' + e));
    }
    context.resume().then(() => { if (starting === null) running(); }, () => {});  // refused: the next gesture asks again
  };
  for (const type of gestures) window.addEventListener(type, start, true);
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
  pl_audio_arm(kBufferFrames, kQueuedChunks);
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
