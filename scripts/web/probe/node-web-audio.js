// A stand-in for the browser's Web Audio output, preloaded with `node --require` so the probe
// can drive SDL's emscripten audio driver (ScriptProcessorNode callbacks through dynCall) and
// SDL_mixer under node. It plays nothing; it counts the non-silent samples SDL delivers in
// globalThis.pkWebAudioNonSilent so the probe can tell that sound reached the "speaker".
'use strict';

globalThis.pkWebAudioNonSilent = 0;

class StandInBuffer {
    constructor(channels, length) {
        this.numberOfChannels = channels;
        this.length = length;
        this.channels = Array.from({length: channels}, () => new Float32Array(length));
    }
    getChannelData(c) { return this.channels[c]; }
}

class StandInAudioContext {
    constructor() {
        this.sampleRate = 44100;
        this.state = 'running';
        this.destination = {};
        this.timers = [];
    }
    createScriptProcessor(frames, _inputs, outputs) {
        const context = this;
        const node = {
            onaudioprocess: null,
            connect() {
                const timer = setInterval(() => {
                    if (!node.onaudioprocess) return;
                    const outputBuffer = new StandInBuffer(outputs, frames);
                    node.onaudioprocess({outputBuffer});
                    for (const data of outputBuffer.channels)
                        for (const v of data) if (v !== 0) ++globalThis.pkWebAudioNonSilent;
                }, (frames / context.sampleRate) * 1000);
                timer.unref();
                context.timers.push(timer);
            },
            disconnect() {},
        };
        return node;
    }
    createBuffer(channels, length) { return new StandInBuffer(channels, length); }
    resume() { this.state = 'running'; return Promise.resolve(); }
    suspend() { this.state = 'suspended'; return Promise.resolve(); }
    close() {
        this.timers.forEach(clearInterval);
        this.state = 'closed';
        return Promise.resolve();
    }
}

globalThis.AudioContext = StandInAudioContext;
// SDL asks the navigator whether there is a microphone (node 20 has no navigator) ...
if (typeof globalThis.navigator === 'undefined') globalThis.navigator = {};
// ... and emscripten's autoResumeAudioContext listens on the document for a first touch.
if (typeof globalThis.document === 'undefined') {
    globalThis.document = {getElementById: () => null, addEventListener() {}, removeEventListener() {}};
}
