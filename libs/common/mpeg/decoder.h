// MpegDecoder: the decoder engine. It owns one input (bytes from somewhere), one codec
// (bytes to PCM, frame by frame) and optionally one output; each is a module, a table of
// functions registered at run time and chosen by name or id. A decoder belongs to one thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "mpeg/decoder_codes.h"
#include "mpeg/property_table.h"

namespace mpeg {

struct MpegDecoder;

struct ModuleInfo {
    int32_t index = 0;  // device index in, or device count out
    uint32_t flags = 0;
    char name[255] = {};
    char description[255] = {};
    int32_t maxBlockBytes = 0;
};
enum InfoRequest : uint32_t {
    kInfoModule = 1,
    kInfoDeviceCount = 2,
    kInfoDevice = 4,
    kInfoMaxBlock = 8,
    kInfoCapabilities = 16,
};

struct DecoderSettings {
    int channels = 0;  // 0 both, 1 left, 2 right, 3 average
    int quality = 0;   // 0 full, 1 half, 2 quarter rate
    bool hasEqualizer = false;
    int8_t equalizer[64] = {};
};

struct DecodedBlock {
    uint32_t changes = 0;  // bit 0 bytes per sample, bit 1 channels, bit 2 rate or channels changed
    int16_t* samples = nullptr;
    int frames = 0;
    int bytesPerSample = 2;
    int channels = 0;
    int rate = 0;
    int32_t timing = 0;
};

struct PlayingClock {
    int hours = 0, minutes = 0, seconds = 0, hundredths = 0;
};

struct StreamStatus {
    float position = 0;    // 0..1
    uint32_t changes = 0;  // bit 0 properties, bit 1 stream parameters, bit 2 media type
    uint32_t durationMs = 0;
    int rate = 0;
    int bitrate = 0;  // kbit/s
    int channels = 0;
    std::string mediaType;
    PropertyTable properties;
    PlayingClock clock;
};

struct InputModuleTable {
    uint32_t version;
    int (*probe)(const char* name);
    int (*info)(ModuleInfo* info, uint32_t request);
    int (*create)(void** instance, const char* name, int moduleId, MpegDecoder* decoder);
    void (*destroy)(void* instance);
    int (*open)(void* instance);
    int (*close)(void* instance);
    int (*read)(void* instance, void* buffer, int bytes);  // bytes, or 0 when not all could be read
    int (*seek)(void* instance, uint64_t offset);
    int (*flags)(void* instance);  // bit 0: can seek
    uint64_t (*size)(void* instance);
    int (*control)(void* instance, int a, int b, int c);
};

struct CodecModuleTable {
    uint32_t version;
    int (*probe)(const char* mediaType, const char* name);
    int (*info)(ModuleInfo* info, uint32_t request);
    int (*create)(void** instance, const char* mediaType, const char* name, int moduleId,
                  MpegDecoder* decoder);
    void (*destroy)(void* instance);
    int (*decode)(void* instance, DecodedBlock* block, StreamStatus* status);
    int (*probeStream)(void* instance, StreamStatus* status);
    float (*offsetToFraction)(void* instance, uint64_t offset);
    float (*fractionToOffset)(void* instance, float fraction);
    int (*streamStart)(void* instance, const char* mediaType, const char* name);
    int (*streamEnd)(void* instance);
    int (*seekNotice)(void* instance, uint64_t offset);
    int (*reset)(void* instance);
    int (*setSettings)(void* instance, const DecoderSettings* settings, int flags);
    int (*getSettings)(void* instance, DecoderSettings* settings);
    void* unused;
};

struct OutputModuleTable {
    uint32_t version;
    int (*probe)(const char* name);
    int (*info)(ModuleInfo* info, uint32_t request);
    int (*create)(void** instance, const char* name, int moduleId, MpegDecoder* decoder);
    void (*destroy)(void* instance);
    int (*open)(void* instance);
    int (*close)(void* instance);
    int (*write)(void* instance, const void* samples, int bytes, int bytesPerSample, int channels, int rate);
    void* (*getBuffer)(void* instance, int bytes);
    int (*setFormat)(void* instance, int bytesPerSample, int rate, int channels, uint32_t changes);
    int (*status)(void* instance, int32_t* block, int word);
    int32_t (*timing)(void* instance);
    uint32_t (*capabilities)(void* instance);
    int (*control)(void* instance, int a, int b, int c);
};

// Filters sit between the decoder and its input or output module and see every call on its
// way there. A filter method gets the rest of the chain as `next` and passes the call on with
// the chain functions below; an empty slot passes the call on by itself.
struct ChainCursor {
    MpegDecoder* decoder;
    size_t index;  // the element after the filter
};

struct InputFilterTable {
    uint32_t version;
    int (*info)(ModuleInfo* info, uint32_t request);
    int (*create)(void** instance, int id, MpegDecoder* decoder);
    void (*destroy)(void* instance);
    int (*open)(void* instance, const ChainCursor* next);
    int (*close)(void* instance, const ChainCursor* next);
    int (*read)(void* instance, const ChainCursor* next, void* buffer, int bytes);
    int (*seek)(void* instance, const ChainCursor* next, uint64_t offset);
    int (*flags)(void* instance, const ChainCursor* next);
    uint64_t (*size)(void* instance, const ChainCursor* next);
    int (*control)(void* instance, const ChainCursor* next, int a, int b, int c);
};

struct OutputFilterTable {
    uint32_t version;
    int (*info)(ModuleInfo* info, uint32_t request);
    int (*create)(void** instance, int id, MpegDecoder* decoder);
    void (*destroy)(void* instance);
    int (*open)(void* instance, const ChainCursor* next);
    int (*close)(void* instance, const ChainCursor* next);
    int (*write)(void* instance, const ChainCursor* next, const void* samples, int bytes, int bytesPerSample,
                 int channels, int rate);
    void* (*getBuffer)(void* instance, const ChainCursor* next, int bytes);
    int (*setFormat)(void* instance, const ChainCursor* next, int bytesPerSample, int rate, int channels,
                     uint32_t changes);
    int (*status)(void* instance, const ChainCursor* next, int32_t* block, int word);
    int32_t (*timing)(void* instance, const ChainCursor* next);
    uint32_t (*capabilities)(void* instance, const ChainCursor* next);
    int (*control)(void* instance, const ChainCursor* next, int a, int b, int c);
};

// Calls into a chain at the cursor (index 0: the first element).
int InputChain_Open(const ChainCursor& at);
int InputChain_Close(const ChainCursor& at);
int InputChain_Read(const ChainCursor& at, void* buffer, int bytes);
int InputChain_Seek(const ChainCursor& at, uint64_t offset);
int InputChain_Flags(const ChainCursor& at);
uint64_t InputChain_Size(const ChainCursor& at);
int InputChain_Control(const ChainCursor& at, int a, int b, int c);
int OutputChain_Open(const ChainCursor& at);
int OutputChain_Close(const ChainCursor& at);
int OutputChain_Write(const ChainCursor& at, const void* samples, int bytes, int bytesPerSample, int channels,
                      int rate);
void* OutputChain_GetBuffer(const ChainCursor& at, int bytes);
int OutputChain_SetFormat(const ChainCursor& at, int bytesPerSample, int rate, int channels,
                          uint32_t changes);
int OutputChain_Status(const ChainCursor& at, int32_t* block, int word);
int32_t OutputChain_Timing(const ChainCursor& at);
uint32_t OutputChain_Capabilities(const ChainCursor& at);
int OutputChain_Control(const ChainCursor& at, int a, int b, int c);

// Filter management. Position -1 puts a filter first, 0 or 1 last, another value before the
// filter with that id. Removal: position -2 by info name, above 0 by id, 0 the last, -1 the first.
int MpegDecoder_AddInputFilter(MpegDecoder* d, const InputFilterTable* table, int position);
int MpegDecoder_AddOutputFilter(MpegDecoder* d, const OutputFilterTable* table, int position);
int MpegDecoder_RemoveInputFilter(MpegDecoder* d, const char* name, int position);
int MpegDecoder_RemoveOutputFilter(MpegDecoder* d, const char* name, int position);
int MpegDecoder_ForEachInputFilter(MpegDecoder* d, void* user,
                                   void (*fn)(void* user, int id, void* instance));
int MpegDecoder_ForEachOutputFilter(MpegDecoder* d, void* user,
                                    void (*fn)(void* user, int id, void* instance));
int MpegDecoder_InputControl(MpegDecoder* d, int a, int b, int c);
int MpegDecoder_OutputControl(MpegDecoder* d, int a, int b, int c);
int MpegDecoder_SetOutputFormat(MpegDecoder* d, int bytesPerSample, int rate, int channels, uint32_t changes);
int MpegDecoder_OutputStatus(MpegDecoder* d, int32_t* block, int word);

// The notification hook: (user, module id, 0, title, detail).
using DecoderHook = void (*)(void* user, int moduleId, int zero, const char* title, const char* detail);

// Creation and registration.
int MpegDecoder_New(MpegDecoder** out);
int MpegDecoder_Delete(MpegDecoder* d);
int MpegDecoder_AddCodecModule(MpegDecoder* d, const CodecModuleTable* table);
int MpegDecoder_AddInputModule(MpegDecoder* d, const InputModuleTable* table);
int MpegDecoder_AddOutputModule(MpegDecoder* d, const OutputModuleTable* table);
int MpegDecoder_GetInputModuleInfo(MpegDecoder* d, int id, ModuleInfo* info, uint32_t request);
int MpegDecoder_GetOutputModuleInfo(MpegDecoder* d, int id, ModuleInfo* info, uint32_t request);
int MpegDecoder_GetCodecModuleInfo(MpegDecoder* d, int id, ModuleInfo* info, uint32_t request);
void MpegDecoder_SetHook(MpegDecoder* d, DecoderHook hook, void* user);

// Input.
int MpegDecoder_SetInput(MpegDecoder* d, const char* name, int moduleId);
int MpegDecoder_OpenInput(MpegDecoder* d);
int MpegDecoder_DecodeFrame(MpegDecoder* d, int16_t* buffer);
int MpegDecoder_SeekTime(MpegDecoder* d, float seconds);
int MpegDecoder_SeekClock(MpegDecoder* d, const PlayingClock* clock);
int MpegDecoder_SeekFraction(MpegDecoder* d, float fraction);
int MpegDecoder_SeekOffset(MpegDecoder* d, uint64_t offset);
int MpegDecoder_CloseInput(MpegDecoder* d);
int MpegDecoder_ReleaseInput(MpegDecoder* d);

// Output.
int MpegDecoder_SetOutput(MpegDecoder* d, const char* name, int moduleId);
int MpegDecoder_OpenOutput(MpegDecoder* d);
int MpegDecoder_CloseOutput(MpegDecoder* d);
int MpegDecoder_ReleaseOutput(MpegDecoder* d);
int MpegDecoder_WriteOutput(MpegDecoder* d, const void* samples, int bytes, int bytesPerSample, int channels,
                            int rate);
int MpegDecoder_DecodeToOutput(MpegDecoder* d);

// Settings.
int MpegDecoder_SetChannels(MpegDecoder* d, int value);
int MpegDecoder_SetQuality(MpegDecoder* d, int value);
int MpegDecoder_GetChannels(MpegDecoder* d);
int MpegDecoder_GetQuality(MpegDecoder* d);
int MpegDecoder_SetEqualizer(MpegDecoder* d, const int8_t* values);
int MpegDecoder_GetEqualizer(MpegDecoder* d, int8_t* destination);

// State for callers.
const StreamStatus* MpegDecoder_Status(const MpegDecoder* d);
const DecodedBlock* MpegDecoder_Block(const MpegDecoder* d);
uint64_t MpegDecoder_InputPosition(const MpegDecoder* d);
uint64_t MpegDecoder_InputSize(const MpegDecoder* d);
PropertyTable* MpegDecoder_Properties(MpegDecoder* d);

// Services that module instances call on their decoder.
int DecoderServices_Read(MpegDecoder* d, void* buffer, int bytes);
int DecoderServices_ResetCodec(MpegDecoder* d);
PropertyTable* DecoderServices_StreamProperties(MpegDecoder* d);
void DecoderServices_Report(MpegDecoder* d, int moduleId, const char* title, const char* detail);

}  // namespace mpeg
