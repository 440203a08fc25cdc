// The decoder object's own layout, shared by the engine and its filter chains.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "mpeg/decoder.h"

namespace mpeg {

struct FilterElement {
    int id = 0;
    void* instance = nullptr;
    InputFilterTable input{};
    OutputFilterTable output{};
};

template <typename Table>
struct ModuleEntry {
    int id;
    Table table;
};

struct MpegDecoder {
    // Input.
    int inputState = 0;
    int inputFlags = 0;
    uint64_t position = 0;
    uint64_t size = 0;
    void* input = nullptr;
    const InputModuleTable* inputTable = nullptr;
    int inputModuleId = -1;
    std::string inputName;
    // Output.
    int outputState = 0;
    uint32_t outputCapabilities = 0x7FBFFFFF;
    void* output = nullptr;
    const OutputModuleTable* outputTable = nullptr;
    int outputModuleId = -1;
    std::string outputName;
    // Codec.
    void* codec = nullptr;
    const CodecModuleTable* codecTable = nullptr;
    int codecModuleId = -1;
    uint32_t codecCapabilities = 0;
    int maxBlockBytes = 0;

    std::deque<ModuleEntry<InputModuleTable>> inputs;  // oldest first; stable addresses
    std::deque<ModuleEntry<OutputModuleTable>> outputs;
    std::deque<ModuleEntry<CodecModuleTable>> codecs;

    StreamStatus status;
    DecodedBlock block;
    uint32_t seconds = 0, micros = 0;
    DecoderSettings settings;
    std::unique_ptr<int16_t[]> buffer;
    int bufferBytes = 0;
    PropertyTable properties;
    std::vector<FilterElement> inputFilters;  // in chain order; the module is the end element
    std::vector<FilterElement> outputFilters;
    DecoderHook hook = nullptr;
    void* hookUser = nullptr;
    int lastChannels = 0, lastRate = 0, lastBytesPerSample = 0;
};

// Deletes every filter of both chains through its delete method.
void deleteFilters(MpegDecoder* d);

}  // namespace mpeg
