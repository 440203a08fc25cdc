/*
 * Runs playback from input modules through a codec module to output modules, all plugged in as
 * tables of function pointers. Modules are registered first; an input is then set and opened,
 * which also picks the codec, and each decoded block updates the stream status and the playing
 * clock. Blocks go to the caller's buffer, the decoder's own buffer or memory lent by the output
 * chain. Input and output each hold a state, 0 closed and 1 open, that the calls check before they
 * act. Codecs fetch their bytes back through the DecoderServices functions, which move the byte
 * position that seeking and the position fraction work from.
 */
#include "mpeg/decoder.h"

#include "mpeg/decoder_internal.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <new>

namespace mpeg {

namespace {

void report(MpegDecoder* d, int moduleId, const char* title, const char* detail) {
    if (d->hook) d->hook(d->hookUser, moduleId, 0, title, detail);
}

int stateError(MpegDecoder* d, const char* detail) {
    report(d, 0, "internal error", detail);
    return kErrState;
}

// Ids start at 0 and rise in order of registration, because entries are appended at the back and
// this takes the last id plus one.
template <typename Table>
int nextId(const std::deque<ModuleEntry<Table>>& list) {
    return list.empty() ? 0 : list.back().id + 1;
}

// Returns a pointer into the deque. Appending to a deque leaves references to its elements valid,
// so the table pointers kept in the decoder survive later module registrations.
template <typename Table>
const ModuleEntry<Table>* findModule(const std::deque<ModuleEntry<Table>>& list, int id) {
    for (const auto& e : list)
        if (e.id == id) return &e;
    return nullptr;
}

// Asks the module itself when it has an info function. Input and output modules may lack one and
// then get stock answers here: a placeholder name and a single device with index 0. The texts and
// flags are cleared first, so a module need fill in just what was requested.
template <typename Table>
int moduleInfo(const std::deque<ModuleEntry<Table>>& list, int id, ModuleInfo* info, uint32_t request,
               bool codec) {
    const auto* e = findModule(list, id);
    if (!e) return kErrNoModuleId;
    if (!info) return kErrArgument;
    std::memset(info->name, 0, sizeof info->name);
    std::memset(info->description, 0, sizeof info->description);
    info->flags = 0;
    if (e->table.info) return e->table.info(info, request);
    if (codec) return -1;
    if (request & kInfoModule) std::strcpy(info->name, "unknown module name");
    if (request & kInfoDeviceCount) info->index = 1;
    if (request & kInfoDevice) {
        if (info->index > 0) return kErrArgument;
        std::strcpy(info->name, "unknown device name");
    }
    return 0;
}

// Clears what the previous stream left behind, the clock included. The media type must be empty
// before the next open, since chooseCodec takes an empty one as audio/unknown.
void resetStatus(MpegDecoder* d) {
    StreamStatus& s = d->status;
    s.position = 0;
    s.changes = 0;
    s.durationMs = 0;
    s.rate = 0;
    s.bitrate = 0;
    s.channels = 0;
    s.mediaType.clear();
    s.properties.clear();
    s.clock = {};
    d->seconds = d->micros = 0;
}

// Splits the running time for display: 3725 seconds and 500000 microseconds become 1 h, 2 min, 5 s
// and 50 hundredths.
void updateClock(MpegDecoder* d) {
    PlayingClock& c = d->status.clock;
    c.hours = static_cast<int>(d->seconds / 3600);
    c.minutes = static_cast<int>(d->seconds / 60 % 60);
    c.seconds = static_cast<int>(d->seconds % 60);
    c.hundredths = static_cast<int>(d->micros / 10000);
}

void setTimeSeconds(MpegDecoder* d, double seconds) {
    // Written as a negated test so that NaN, like a negative time, becomes 0 before the cast to
    // unsigned.
    if (!(seconds > 0)) seconds = 0;
    d->seconds = static_cast<uint32_t>(seconds);
    d->micros = static_cast<uint32_t>((seconds - d->seconds) * 1e6);
    updateClock(d);
}

// A codec that can map offsets to fractions is preferred; otherwise the share of bytes read is
// used. An unknown size of 0 gives 0 instead of a division by zero.
float positionFraction(MpegDecoder* d) {
    float f;
    if (d->codecTable && d->codecTable->offsetToFraction)
        f = d->codecTable->offsetToFraction(d->codec, d->position);
    else
        f = d->size ? static_cast<float>(static_cast<double>(d->position) / static_cast<double>(d->size))
                    : 0.0f;
    return std::clamp(f, 0.0f, 1.0f);
}

// The flags say which settings changed: 1 channels, 2 quality, 4 equalizer. Without a codec this
// succeeds and the values wait in the decoder until chooseCodec passes all three with 7.
int passSettings(MpegDecoder* d, int flags) {
    if (d->codec && d->codecTable->setSettings)
        return d->codecTable->setSettings(d->codec, &d->settings, flags);
    return 0;
}

// Picks a codec for the opened input from its media type and name, and creates an instance unless
// the current one already belongs to the chosen module. If no probe accepts, the old codec stays
// in place.
int chooseCodec(MpegDecoder* d) {
    const char* media = d->status.mediaType.empty() ? "audio/unknown" : d->status.mediaType.c_str();
    const ModuleEntry<CodecModuleTable>* chosen = nullptr;
    // Walks from the newest registration back, so a module added later takes precedence over an
    // earlier one that accepts the same stream. A probe accepts by returning 0.
    for (auto it = d->codecs.rbegin(); it != d->codecs.rend(); ++it) {
        if (it->table.probe(media, d->inputName.c_str()) == 0) {
            chosen = &*it;
            break;
        }
    }
    if (!chosen) return kErrNoCodec;
    // The same module keeps its instance across streams; streamStart in MpegDecoder_OpenInput
    // tells it about the new one.
    if (d->codec && d->codecModuleId == chosen->id) return 0;
    if (d->codec) d->codecTable->destroy(d->codec);
    d->codec = nullptr;
    d->codecTable = &chosen->table;
    d->codecModuleId = chosen->id;
    void* instance = nullptr;
    const int r = chosen->table.create(&instance, media, d->inputName.c_str(), chosen->id, d);
    if (r < 0 || !instance) {
        // Clearing the table together with the instance keeps later tests of codecTable from
        // reaching a codec that does not exist.
        d->codecTable = nullptr;
        d->codecModuleId = -1;
        return r < 0 ? r : kErrMemory;
    }
    d->codec = instance;
    ModuleInfo info;
    info.maxBlockBytes = 0;
    chosen->table.info(&info, kInfoMaxBlock | kInfoCapabilities);
    d->codecCapabilities = info.flags;
    // A buffer too small for the new codec is dropped here, and MpegDecoder_DecodeFrame allocates
    // a larger one when it next needs it. A buffer that is big enough is kept.
    if (info.maxBlockBytes > d->bufferBytes) {
        d->buffer.reset();
        d->bufferBytes = 0;
    }
    d->maxBlockBytes = info.maxBlockBytes;
    passSettings(d, 7);
    return 0;
}

}  // namespace

int MpegDecoder_New(MpegDecoder** out) {
    if (!out) return kErrArgument;
    *out = new (std::nothrow) MpegDecoder;
    return *out ? 0 : kErrMemory;
}

// The input is released before the codec is destroyed, because closing an open input calls the
// codec's streamEnd. Open inputs and outputs are closed on the way, so the caller need not do it
// first.
int MpegDecoder_Delete(MpegDecoder* d) {
    if (!d) return kErrArgument;
    MpegDecoder_ReleaseInput(d);
    MpegDecoder_ReleaseOutput(d);
    deleteFilters(d);
    if (d->codec) d->codecTable->destroy(d->codec);
    delete d;
    return 0;
}

void MpegDecoder_SetHook(MpegDecoder* d, DecoderHook hook, void* user) {
    if (!d) return;
    d->hook = hook;
    d->hookUser = user;
}

// Copies the table, so the caller's struct need not outlive the call. The functions called later
// without a null test are checked here, among them info, which chooseCodec needs for the block
// size. Returns the new id, 0 or higher, or an error.
int MpegDecoder_AddCodecModule(MpegDecoder* d, const CodecModuleTable* t) {
    if (!d || !t) return kErrArgument;
    if (!moduleVersionOk(t->version)) return kErrVersion;
    if (!t->info) return stateError(d, "null 'query' method");
    if (!t->probe) return stateError(d, "null 'probe' method in module");
    if (!t->create || !t->destroy) return stateError(d, "null 'new' method in module");
    if (!t->decode) return stateError(d, "null 'decode' method in module");
    const int id = nextId(d->codecs);
    d->codecs.push_back({id, *t});
    return id;
}

// Unlike for codecs, info and probe may be null here: moduleInfo has stock answers, and
// MpegDecoder_SetInput takes a missing probe as acceptance.
int MpegDecoder_AddInputModule(MpegDecoder* d, const InputModuleTable* t) {
    if (!d || !t) return kErrArgument;
    if (!moduleVersionOk(t->version)) return kErrVersion;
    if (!t->create || !t->destroy) return stateError(d, "null 'new' method in module");
    if (!t->open) return stateError(d, "null 'open' method in module");
    if (!t->close) return stateError(d, "null 'close' method in module");
    if (!t->read) return stateError(d, "null 'read' method in module");
    const int id = nextId(d->inputs);
    d->inputs.push_back({id, *t});
    return id;
}

int MpegDecoder_AddOutputModule(MpegDecoder* d, const OutputModuleTable* t) {
    if (!d || !t) return kErrArgument;
    if (!moduleVersionOk(t->version)) return kErrVersion;
    if (!t->create || !t->destroy) return stateError(d, "null 'new' method in module");
    if (!t->open) return stateError(d, "null 'open' method in module");
    if (!t->close) return stateError(d, "null 'close' method in module");
    if (!t->write) return stateError(d, "null 'write' method in module");
    const int id = nextId(d->outputs);
    d->outputs.push_back({id, *t});
    return id;
}

int MpegDecoder_GetInputModuleInfo(MpegDecoder* d, int id, ModuleInfo* info, uint32_t request) {
    return d ? moduleInfo(d->inputs, id, info, request, false) : kErrArgument;
}
int MpegDecoder_GetOutputModuleInfo(MpegDecoder* d, int id, ModuleInfo* info, uint32_t request) {
    return d ? moduleInfo(d->outputs, id, info, request, false) : kErrArgument;
}
int MpegDecoder_GetCodecModuleInfo(MpegDecoder* d, int id, ModuleInfo* info, uint32_t request) {
    return d ? moduleInfo(d->codecs, id, info, request, true) : kErrArgument;
}

// Module id -1 searches for a module, newest first; any other id must be registered. The input is
// created here but not opened.
int MpegDecoder_SetInput(MpegDecoder* d, const char* name, int moduleId) {
    if (!d) return kErrArgument;
    if (!name) name = "";
    const ModuleEntry<InputModuleTable>* chosen = nullptr;
    if (moduleId == -1) {
        for (auto it = d->inputs.rbegin(); it != d->inputs.rend(); ++it) {
            if (!it->table.probe || it->table.probe(name) == 0) {
                chosen = &*it;
                break;
            }
        }
        if (!chosen) return kErrNoInputModule;
    } else {
        chosen = findModule(d->inputs, moduleId);
        if (!chosen) return kErrNoModuleId;
    }
    // Setting the same name on the same module again changes nothing, so an input that is already
    // open stays open.
    if (d->input && d->inputModuleId == chosen->id && d->inputName == name) return 0;
    // Releasing also clears inputName, so the new name has to be stored after this call.
    MpegDecoder_ReleaseInput(d);
    d->inputState = 0;
    d->inputName = name;
    d->inputTable = &chosen->table;
    d->inputModuleId = chosen->id;
    void* instance = nullptr;
    const int r = chosen->table.create(&instance, name, chosen->id, d);
    if (r < 0 || !instance) {
        d->inputTable = nullptr;
        d->inputModuleId = -1;
        return r < 0 ? r : kErrMemory;
    }
    d->input = instance;
    return 0;
}

// Opens the input chain, chooses a codec and starts it on the stream. If a step after the chain's
// opening fails, the chain is closed again and the state returns to 0, so the call can be
// repeated.
int MpegDecoder_OpenInput(MpegDecoder* d) {
    if (!d) return kErrArgument;
    if (!d->input) return stateError(d, "null input instance");
    if (d->inputState != 0) return stateError(d, "input not closed");
    // Has to come before the chain is opened: a media type set during the opening would be lost if
    // the status were cleared afterwards.
    resetStatus(d);
    d->position = 0;
    d->size = 0;
    int r = InputChain_Open({d, 0});
    if (r < 0) return r;
    // Set before the codec is chosen and started, since DecoderServices_Read refuses to read while
    // the state is not 1 and a codec may want data in those calls.
    d->inputState = 1;
    d->size = InputChain_Size({d, 0});
    d->inputFlags = InputChain_Flags({d, 0});
    r = chooseCodec(d);
    if (r == 0 && d->codecTable->streamStart)
        r = d->codecTable->streamStart(d->codec, d->status.mediaType.c_str(), d->inputName.c_str());
    if (r < 0) {
        InputChain_Close({d, 0});
        d->inputState = 0;
        return r;
    }
    if ((d->inputFlags & 1) && d->codecTable->probeStream) d->codecTable->probeStream(d->codec, &d->status);
    return 0;
}

// Decodes one block into buffer, or into the decoder's own when buffer is null, then advances the
// clock. A nonzero result from the codec is returned at once, leaving clock, position and format
// history as they were after the previous block.
int MpegDecoder_DecodeFrame(MpegDecoder* d, int16_t* buffer) {
    if (!d) return kErrArgument;
    if (d->inputState != 1) return stateError(d, "input not open");
    if (!d->codec) return kErrState;
    if (!buffer) {
        if (!d->buffer) {
            const int bytes = std::max(d->maxBlockBytes, 4608);
            // The extra element covers an odd byte count: 4609 / 2 gives 2304 samples, and one
            // more makes 4610 bytes.
            d->buffer.reset(new (std::nothrow) int16_t[static_cast<size_t>(bytes) / 2 + 1]);
            if (!d->buffer) return kErrMemory;
            d->bufferBytes = bytes;
        }
        buffer = d->buffer.get();
    }
    DecodedBlock& b = d->block;
    b.samples = buffer;
    b.bytesPerSample = 2;
    // Cleared before decoding, so that flags raised meanwhile, as by
    // DecoderServices_StreamProperties, describe this block.
    d->status.changes = 0;
    const int r = d->codecTable->decode(d->codec, &b, &d->status);
    if (r != 0) return r;
    // Playing time of the block in whole microseconds: 1152 frames at 44100 Hz give 1152000000 /
    // 44100 = 26122. Above 2048 frames it is summed from blocks of 2048 plus the rest. A rate of 0
    // would divide by zero, so such a block adds no time.
    if (b.rate > 0) {
        const uint64_t frames = static_cast<uint64_t>(b.frames);
        const uint64_t rate = static_cast<uint64_t>(b.rate);
        uint64_t us;
        if (frames > 2048)
            us = 2048000000ull / rate * (frames / 2048) + (frames % 2048) * 1000000ull / rate;
        else
            us = frames * 1000000ull / rate;
        d->micros += static_cast<uint32_t>(us % 1000000);
        d->seconds += static_cast<uint32_t>(us / 1000000);
        // Keeps micros below one million, as updateClock expects: 990000 + 26122 becomes one more
        // second and 16122 microseconds.
        if (d->micros >= 1000000) {
            d->seconds += d->micros / 1000000;
            d->micros %= 1000000;
        }
    }
    d->status.position = positionFraction(d);
    updateClock(d);
    // Compares the format with the previous block's: 1 sample size, 2 channels, 4 rate or
    // channels. Going from stereo to mono at the same rate gives 2 | 4 = 6.
    b.changes = 0;
    if (b.bytesPerSample != d->lastBytesPerSample) b.changes |= 1;
    if (b.channels != d->lastChannels) b.changes |= 2;
    if (b.rate != d->lastRate || b.channels != d->lastChannels) b.changes |= 4;
    d->lastBytesPerSample = b.bytesPerSample;
    d->lastChannels = b.channels;
    d->lastRate = b.rate;
    return 0;
}

// Moves the input to a byte offset, tells the codec, and re-estimates the clock, since the time at
// an arbitrary offset is not counted up from the start.
int MpegDecoder_SeekOffset(MpegDecoder* d, uint64_t offset) {
    if (!d) return kErrArgument;
    if (d->inputState != 1) return stateError(d, "input not open");
    // An offset past the end is cut to the size; with an unknown size of 0 it goes to the chain
    // unchanged.
    if (d->size && offset > d->size) offset = d->size;
    const int r = InputChain_Seek({d, 0}, offset);
    if (r < 0) return r;
    d->position = offset;
    if (d->codecTable && d->codecTable->seekNotice) d->codecTable->seekNotice(d->codec, offset);
    d->status.position = positionFraction(d);
    // With a known duration the time is its share at the new position: 200000 ms at 0.25 gives 50
    // s. Otherwise the bitrate in kilobits serves, 125 bytes per second for each: at 128, offset
    // 480000 gives 480000 / 16000 = 30 s. With neither the clock restarts at 0.
    if (d->status.durationMs)
        setTimeSeconds(d, d->status.durationMs * static_cast<double>(d->status.position) / 1000.0);
    else if (d->status.bitrate)
        setTimeSeconds(d, static_cast<double>(offset) / (d->status.bitrate * 125.0));
    else
        setTimeSeconds(d, 0);
    return 0;
}

int MpegDecoder_SeekFraction(MpegDecoder* d, float fraction) {
    if (!d) return kErrArgument;
    // std::clamp lets NaN through, and converting NaN to an integer offset is undefined, so it is
    // replaced first.
    if (std::isnan(fraction)) fraction = 0;
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    // The codec turns a fraction of playing time into a fraction of the file, which need not be
    // equal. Despite its name the function's result is still a fraction, scaled by the size below.
    if (d->codecTable && d->codecTable->fractionToOffset)
        fraction = d->codecTable->fractionToOffset(d->codec, fraction);
    return MpegDecoder_SeekOffset(d, static_cast<uint64_t>(static_cast<double>(d->size) * fraction));
}

// Needs a known duration: 30 s of 120000 ms seeks to fraction 0.25. Without one any time leads to
// the start. Times past the end are clamped in MpegDecoder_SeekFraction.
int MpegDecoder_SeekTime(MpegDecoder* d, float seconds) {
    if (!d) return kErrArgument;
    if (!(seconds > 0)) seconds = 0;
    const float fraction =
        d->status.durationMs ? seconds * 1000.0f / static_cast<float>(d->status.durationMs) : 0.0f;
    return MpegDecoder_SeekFraction(d, fraction);
}

int MpegDecoder_SeekClock(MpegDecoder* d, const PlayingClock* c) {
    if (!d || !c) return kErrArgument;
    return MpegDecoder_SeekTime(
        d, static_cast<float>(c->hours * 3600.0 + c->minutes * 60.0 + c->seconds + c->hundredths * 0.01));
}

// The input counts as closed even if the chain reports an error, which is still returned. The
// codec instance is kept for the next stream.
int MpegDecoder_CloseInput(MpegDecoder* d) {
    if (!d) return kErrArgument;
    if (d->inputState != 1) return stateError(d, "input not open");
    d->position = 0;
    d->size = 0;
    d->status.mediaType.clear();
    const int r = InputChain_Close({d, 0});
    // Set before streamEnd, so a codec that tries to read there gets kErrState instead of reaching
    // a closed chain.
    d->inputState = 0;
    if (d->codecTable && d->codecTable->streamEnd) d->codecTable->streamEnd(d->codec);
    return r;
}

// Closes the input if it is open, then destroys the instance. The name is cleared even when there
// is no instance, as after a failed create.
int MpegDecoder_ReleaseInput(MpegDecoder* d) {
    if (!d) return kErrArgument;
    d->inputName.clear();
    if (!d->input) return 0;
    if (!d->inputTable) return stateError(d, "null input module");
    if (d->inputState == 1) MpegDecoder_CloseInput(d);
    d->inputTable->destroy(d->input);
    d->input = nullptr;
    d->inputTable = nullptr;
    d->inputModuleId = -1;
    return 0;
}

// Follows the same selection and reuse rules as MpegDecoder_SetInput, on the output modules.
int MpegDecoder_SetOutput(MpegDecoder* d, const char* name, int moduleId) {
    if (!d) return kErrArgument;
    if (!name) name = "";
    const ModuleEntry<OutputModuleTable>* chosen = nullptr;
    if (moduleId == -1) {
        for (auto it = d->outputs.rbegin(); it != d->outputs.rend(); ++it) {
            if (!it->table.probe || it->table.probe(name) == 0) {
                chosen = &*it;
                break;
            }
        }
        if (!chosen) return kErrNoOutputModule;
    } else {
        chosen = findModule(d->outputs, moduleId);
        if (!chosen) return kErrNoModuleId;
    }
    if (d->output && d->outputModuleId == chosen->id && d->outputName == name) return 0;
    MpegDecoder_ReleaseOutput(d);
    d->outputName = name;
    d->outputTable = &chosen->table;
    d->outputModuleId = chosen->id;
    void* instance = nullptr;
    const int r = chosen->table.create(&instance, name, chosen->id, d);
    if (r < 0 || !instance) {
        d->outputTable = nullptr;
        d->outputModuleId = -1;
        return r < 0 ? r : kErrMemory;
    }
    d->output = instance;
    return 0;
}

int MpegDecoder_OpenOutput(MpegDecoder* d) {
    if (!d) return kErrArgument;
    if (!d->output) return stateError(d, "null output instance");
    if (d->outputState != 0) return stateError(d, "output not closed");
    const int r = OutputChain_Open({d, 0});
    if (r < 0) return r;
    d->block.channels = 0;
    d->block.bytesPerSample = 0;
    d->block.rate = 0;
    // Zeroed so the first block afterwards differs from the history: a block with nonzero size,
    // channels and rate reports 1 | 2 | 4 = 7, which makes MpegDecoder_DecodeToOutput announce the
    // format to the new output.
    d->lastChannels = d->lastRate = d->lastBytesPerSample = 0;
    d->outputCapabilities = OutputChain_Capabilities({d, 0});
    d->outputState = 1;
    return 0;
}

int MpegDecoder_CloseOutput(MpegDecoder* d) {
    if (!d) return kErrArgument;
    if (d->outputState != 1) return stateError(d, "output not open");
    d->outputCapabilities = 0;
    // The state changes before the chain is closed, so the output counts as closed whatever result
    // comes back.
    d->outputState = 0;
    return OutputChain_Close({d, 0});
}

int MpegDecoder_ReleaseOutput(MpegDecoder* d) {
    if (!d) return kErrArgument;
    d->outputName.clear();
    if (!d->output) return 0;
    if (!d->outputTable) return stateError(d, "null output module");
    if (d->outputState == 1) MpegDecoder_CloseOutput(d);
    d->outputTable->destroy(d->output);
    d->output = nullptr;
    d->outputTable = nullptr;
    d->outputModuleId = -1;
    return 0;
}

int MpegDecoder_WriteOutput(MpegDecoder* d, const void* samples, int bytes, int bytesPerSample, int channels,
                            int rate) {
    if (!d) return kErrArgument;
    if (d->outputState != 1) return kErrState;
    return OutputChain_Write({d, 0}, samples, bytes, bytesPerSample, channels, rate);
}

// Decodes one block straight into memory lent by the output chain, which saves a copy. The order
// matters: the buffer must exist before decoding, and the format must be announced before the
// samples that use it are written. A nonzero decode result, such as the end of input, is returned
// with nothing written.
int MpegDecoder_DecodeToOutput(MpegDecoder* d) {
    if (!d) return kErrArgument;
    if (d->outputState != 1) return stateError(d, "output not open");
    int16_t* buffer = nullptr;
    const int need = std::max(d->maxBlockBytes, 4608);
    buffer = static_cast<int16_t*>(OutputChain_GetBuffer({d, 0}, need));
    if (!buffer) return kErrMemory;
    int r = MpegDecoder_DecodeFrame(d, buffer);
    if (r != 0) return r;
    const DecodedBlock& b = d->block;
    if (b.changes) {
        r = OutputChain_SetFormat({d, 0}, b.bytesPerSample, b.rate, b.channels, b.changes);
        // This result alone ends the call; after any other the block is still written.
        if (r == kErrNoOutputModule) return r;
    }
    // Outputs without this capability bit are not asked for timing. The value is stored after
    // decoding, so the codec can see it in the block on its next decode call at the earliest.
    if (d->outputCapabilities & 0x00400000u) {
        const int32_t t = OutputChain_Timing({d, 0});
        d->block.timing = t < 0 ? 0 : t;
    }
    // The size is in bytes over all channels: 1152 frames of 2 bytes in 2 channels make 4608.
    return MpegDecoder_WriteOutput(d, b.samples, b.frames * b.bytesPerSample * b.channels, b.bytesPerSample,
                                   b.channels, b.rate);
}

int MpegDecoder_SetChannels(MpegDecoder* d, int value) {
    if (!d) return kErrArgument;
    d->settings.channels = value;
    return passSettings(d, 1);
}

int MpegDecoder_SetQuality(MpegDecoder* d, int value) {
    if (!d) return kErrArgument;
    d->settings.quality = value;
    return passSettings(d, 2);
}

// The codec may update the stored settings first, so the answer can differ from the value last
// set.
int MpegDecoder_GetChannels(MpegDecoder* d) {
    if (!d) return kErrArgument;
    if (d->codec && d->codecTable->getSettings) d->codecTable->getSettings(d->codec, &d->settings);
    return d->settings.channels;
}

int MpegDecoder_GetQuality(MpegDecoder* d) {
    if (!d) return kErrArgument;
    if (d->codec && d->codecTable->getSettings) d->codecTable->getSettings(d->codec, &d->settings);
    return d->settings.quality;
}

// Takes 64 values, or null to switch the equalizer off. The old values then stay in the array but
// are no longer reported, because hasEqualizer decides.
int MpegDecoder_SetEqualizer(MpegDecoder* d, const int8_t* values) {
    if (!d) return kErrArgument;
    d->settings.hasEqualizer = values != nullptr;
    if (values) std::memcpy(d->settings.equalizer, values, 64);
    return passSettings(d, 4);
}

int MpegDecoder_GetEqualizer(MpegDecoder* d, int8_t* destination) {
    if (!d || !destination) return kErrArgument;
    if (d->settings.hasEqualizer)
        std::memcpy(destination, d->settings.equalizer, 64);
    else
        std::memset(destination, 0, 64);
    return 0;
}

// The pointer leads into the decoder itself: its contents change with later calls, and it is
// invalid after MpegDecoder_Delete. The same holds for the block and the properties below.
const StreamStatus* MpegDecoder_Status(const MpegDecoder* d) {
    return d ? &d->status : nullptr;
}
const DecodedBlock* MpegDecoder_Block(const MpegDecoder* d) {
    return d ? &d->block : nullptr;
}
uint64_t MpegDecoder_InputPosition(const MpegDecoder* d) {
    return d ? d->position : 0;
}
uint64_t MpegDecoder_InputSize(const MpegDecoder* d) {
    return d ? d->size : 0;
}
PropertyTable* MpegDecoder_Properties(MpegDecoder* d) {
    return d ? &d->properties : nullptr;
}

// Reads for the codec through the input chain. Success is 0, not a byte count, and a chain result
// of 0 becomes kErrEndOfInput so that the two cannot be confused. Like the other service functions
// it expects a non-null decoder.
int DecoderServices_Read(MpegDecoder* d, void* buffer, int bytes) {
    if (d->inputState != 1) return kErrState;
    if (bytes <= 0) return 0;
    const int r = InputChain_Read({d, 0}, buffer, bytes);
    if (r == 0) return kErrEndOfInput;
    if (r < 0) return r;
    // Advances by the bytes delivered, not those requested, since positionFraction and the default
    // seek estimates depend on it.
    d->position += static_cast<uint64_t>(r);
    return 0;
}

int DecoderServices_ResetCodec(MpegDecoder* d) {
    if (d->inputState != 1) return kErrState;
    return (d->codecTable && d->codecTable->reset) ? d->codecTable->reset(d->codec) : 0;
}

// Handing out the table counts as a change, whether or not the caller writes to it. The mark lasts
// until the next MpegDecoder_DecodeFrame or a reset of the status.
PropertyTable* DecoderServices_StreamProperties(MpegDecoder* d) {
    d->status.changes |= 1;
    return &d->status.properties;
}

void DecoderServices_Report(MpegDecoder* d, int moduleId, const char* title, const char* detail) {
    report(d, moduleId, title, detail);
}

}  // namespace mpeg
