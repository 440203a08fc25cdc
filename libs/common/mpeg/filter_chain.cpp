// The input and output filter chains of the decoder: filters in order, then the fixed end
// element that calls the module (with defaults where the module has no method).
#include <algorithm>
#include <cstring>
#include <new>

#include "mpeg/decoder.h"
#include "mpeg/decoder_internal.h"

namespace mpeg {
namespace {

// The first element at or after the cursor whose slot `has` is filled; nullptr: the end element.
template <typename Has>
const FilterElement* nextWith(const std::vector<FilterElement>& chain, size_t& index, Has has) {
    // The index is advanced by reference and stays on the element found, which lets the caller
    // build the following cursor from it. Elements with an empty slot are skipped, so a filter
    // fills in only the calls it wants to handle.
    for (; index < chain.size(); ++index)
        if (has(chain[index])) return &chain[index];
    return nullptr;
}

// Returns from the enclosing function when a filter at or after the cursor fills the slot;
// otherwise control falls through to the module call written below it. The filter gets a cursor
// just past itself and passes the call on by using it: from cursor 0, if only the element at index
// 2 has the slot, it receives index 3. That cursor lives on this stack frame and holds a plain
// index, so it must not outlive the call and the chain must not change meanwhile.
#define MPEG_INPUT_STEP(slot, ...)                                                                \
    size_t i = at.index;                                                                          \
    const auto& chain = at.decoder->inputFilters;                                                 \
    if (const FilterElement* e =                                                                  \
            nextWith(chain, i, [](const FilterElement& f) { return f.input.slot != nullptr; })) { \
        const ChainCursor next{at.decoder, i + 1};                                                \
        return e->input.slot(e->instance, &next __VA_OPT__(, ) __VA_ARGS__);                      \
    }

// Same scheme for the output chain. It declares i and chain in the function's own scope, so a
// function can hold one such step.
#define MPEG_OUTPUT_STEP(slot, ...)                                                                \
    size_t i = at.index;                                                                           \
    const auto& chain = at.decoder->outputFilters;                                                 \
    if (const FilterElement* e =                                                                   \
            nextWith(chain, i, [](const FilterElement& f) { return f.output.slot != nullptr; })) { \
        const ChainCursor next{at.decoder, i + 1};                                                 \
        return e->output.slot(e->instance, &next __VA_OPT__(, ) __VA_ARGS__);                      \
    }

// Finds the lowest positive id not in use, so the id of a removed filter is handed out again: ids
// 1 and 3 give 2.
template <typename Table>
int nextFilterId(const std::vector<FilterElement>& chain) {
    int id = 1;
    // Each hit restarts the scan, because ids are not in chain order: for {2, 1}, id 1 is met
    // second, and only a new pass finds that 2 is taken as well, giving 3.
    for (bool taken = true; taken;) {
        taken = false;
        for (const auto& f : chain)
            if (f.id == id) {
                ++id;
                taken = true;
                break;
            }
    }
    return id;
}

// Shared by both chains; the member pointer selects which table of the element is filled. Returns
// the new filter's positive id or an error code. A table without info is refused because removal
// by name calls that method unchecked.
template <typename Table>
int addFilter(MpegDecoder* d, std::vector<FilterElement>& chain, const Table* table, int position,
              Table FilterElement::*slot) {
    if (!d || !table || !table->info || position < -1) return kErrArgument;
    if (!moduleVersionOk(table->version)) return kErrVersion;
    FilterElement e;
    e.id = nextFilterId<Table>(chain);
    // The table is copied into the element, so later calls do not read the caller's struct.
    e.*slot = *table;
    if (table->create) {
        // create runs before the insertion, so a failure leaves the chain as it was. It writes the
        // instance into a local element that is then copied into the chain, so the address it is
        // given must not be kept.
        const int r = table->create(&e.instance, e.id, d);
        if (r < 0) return r;
    }
    // The iterator is taken after create, which receives the decoder. Position -1 inserts at the
    // front, 0 and 1 append, and a larger value inserts before the filter with that id, or at the
    // end if there is none.
    auto at = chain.end();
    if (position == -1) {
        at = chain.begin();
    } else if (position > 1) {
        at = std::find_if(chain.begin(), chain.end(),
                          [&](const FilterElement& f) { return f.id == position; });
    }
    chain.insert(at, e);
    return e.id;
}

// Position -2 selects by name, a positive one by id, 0 the last filter and other negative values
// the first. Returns the id of the filter that is then first, 0 for a chain left empty, or -1 when
// nothing matched: with ids {1, 2, 3}, position 0 removes 3 and returns 1.
template <typename Table>
int removeFilter(MpegDecoder* d, std::vector<FilterElement>& chain, const char* name, int position,
                 Table FilterElement::*slot) {
    if (!d) return kErrArgument;
    auto it = chain.end();
    if (position == -2) {
        if (!name || !*name) return -1;
        it = std::find_if(chain.begin(), chain.end(), [&](const FilterElement& f) {
            ModuleInfo info;
            // The name is compared only after info returned 0, so an info block that was not
            // filled is not read.
            return (f.*slot).info(&info, kInfoModule) == 0 && std::strcmp(info.name, name) == 0;
        });
    } else if (position > 0) {
        it = std::find_if(chain.begin(), chain.end(),
                          [&](const FilterElement& f) { return f.id == position; });
    } else if (!chain.empty()) {
        it = position == 0 ? chain.end() - 1 : chain.begin();
    }
    if (it == chain.end()) return -1;
    const Table& t = (*it).*slot;
    // The instance must be destroyed before the erase, which invalidates both the iterator and the
    // table reference.
    if (t.destroy) t.destroy(it->instance);
    chain.erase(it);
    return chain.empty() ? 0 : chain.front().id;
}

}  // namespace

// Open, close, read and write call the module without a null test, so its table must supply them;
// the other methods are optional and have a fallback.
int InputChain_Open(const ChainCursor& at) {
    MPEG_INPUT_STEP(open)
    return at.decoder->inputTable->open(at.decoder->input);
}
int InputChain_Close(const ChainCursor& at) {
    MPEG_INPUT_STEP(close)
    return at.decoder->inputTable->close(at.decoder->input);
}
int InputChain_Read(const ChainCursor& at, void* buffer, int bytes) {
    MPEG_INPUT_STEP(read, buffer, bytes)
    return at.decoder->inputTable->read(at.decoder->input, buffer, bytes);
}
int InputChain_Seek(const ChainCursor& at, uint64_t offset) {
    MPEG_INPUT_STEP(seek, offset)
    const MpegDecoder* d = at.decoder;
    return d->inputTable->seek ? d->inputTable->seek(d->input, offset) : kErrNoMethod;
}
int InputChain_Flags(const ChainCursor& at) {
    MPEG_INPUT_STEP(flags)
    const MpegDecoder* d = at.decoder;
    return d->inputTable->flags ? d->inputTable->flags(d->input) : 0;
}
uint64_t InputChain_Size(const ChainCursor& at) {
    MPEG_INPUT_STEP(size)
    const MpegDecoder* d = at.decoder;
    return d->inputTable->size ? d->inputTable->size(d->input) : 0;
}
int InputChain_Control(const ChainCursor& at, int a, int b, int c) {
    MPEG_INPUT_STEP(control, a, b, c)
    const MpegDecoder* d = at.decoder;
    return d->inputTable->control ? d->inputTable->control(d->input, a, b, c) : kErrNoMethod;
}

int OutputChain_Open(const ChainCursor& at) {
    MPEG_OUTPUT_STEP(open)
    return at.decoder->outputTable->open(at.decoder->output);
}
int OutputChain_Close(const ChainCursor& at) {
    MPEG_OUTPUT_STEP(close)
    return at.decoder->outputTable->close(at.decoder->output);
}
int OutputChain_Write(const ChainCursor& at, const void* samples, int bytes, int bytesPerSample, int channels,
                      int rate) {
    MPEG_OUTPUT_STEP(write, samples, bytes, bytesPerSample, channels, rate)
    return at.decoder->outputTable->write(at.decoder->output, samples, bytes, bytesPerSample, channels, rate);
}
void* OutputChain_GetBuffer(const ChainCursor& at, int bytes) {
    MPEG_OUTPUT_STEP(getBuffer, bytes)
    MpegDecoder* d = at.decoder;
    if (d->outputTable->getBuffer) return d->outputTable->getBuffer(d->output, bytes);
    // Without a method of its own the output gets the decoder's buffer.
    if (!d->buffer || d->bufferBytes < bytes) {
        // The buffer only grows. Growing discards its contents and invalidates pointers returned
        // earlier. The extra element covers odd sizes: 4607 bytes need 2303 + 1 samples.
        d->buffer.reset(new (std::nothrow) int16_t[static_cast<size_t>(bytes) / 2 + 1]);
        // After a failed allocation the size is 0 and the caller gets nullptr; the next request
        // tries again.
        d->bufferBytes = d->buffer ? bytes : 0;
    }
    return d->buffer.get();
}
int OutputChain_SetFormat(const ChainCursor& at, int bytesPerSample, int rate, int channels,
                          uint32_t changes) {
    MPEG_OUTPUT_STEP(setFormat, bytesPerSample, rate, channels, changes)
    const MpegDecoder* d = at.decoder;
    return d->outputTable->setFormat
               ? d->outputTable->setFormat(d->output, bytesPerSample, rate, channels, changes)
               : 0;
}
int OutputChain_Status(const ChainCursor& at, int32_t* block, int word) {
    MPEG_OUTPUT_STEP(status, block, word)
    const MpegDecoder* d = at.decoder;
    if (d->outputTable->status) return d->outputTable->status(d->output, block, word);
    constexpr int32_t kDefaults[5] = {2, 100, 100, 50, 1};
    // The defaults fill block[2] to block[6], so the block needs room for at least seven values;
    // the first two are left untouched.
    std::memcpy(block + 2, kDefaults, sizeof kDefaults);
    return 0;
}
int32_t OutputChain_Timing(const ChainCursor& at) {
    MPEG_OUTPUT_STEP(timing)
    const MpegDecoder* d = at.decoder;
    return d->outputTable->timing ? d->outputTable->timing(d->output) : -1;
}
uint32_t OutputChain_Capabilities(const ChainCursor& at) {
    MPEG_OUTPUT_STEP(capabilities)
    const MpegDecoder* d = at.decoder;
    // The fallback mask has every bit set except 22 and 31.
    return d->outputTable->capabilities ? d->outputTable->capabilities(d->output) : 0x7FBFFFFFu;
}
int OutputChain_Control(const ChainCursor& at, int a, int b, int c) {
    MPEG_OUTPUT_STEP(control, a, b, c)
    const MpegDecoder* d = at.decoder;
    return d->outputTable->control ? d->outputTable->control(d->output, a, b, c) : kErrNoMethod;
}

int MpegDecoder_AddInputFilter(MpegDecoder* d, const InputFilterTable* table, int position) {
    // The decoder is tested here because forming the reference to its chain already dereferences
    // it.
    return d ? addFilter(d, d->inputFilters, table, position, &FilterElement::input) : kErrArgument;
}
int MpegDecoder_AddOutputFilter(MpegDecoder* d, const OutputFilterTable* table, int position) {
    return d ? addFilter(d, d->outputFilters, table, position, &FilterElement::output) : kErrArgument;
}
int MpegDecoder_RemoveInputFilter(MpegDecoder* d, const char* name, int position) {
    return d ? removeFilter(d, d->inputFilters, name, position, &FilterElement::input) : kErrArgument;
}
int MpegDecoder_RemoveOutputFilter(MpegDecoder* d, const char* name, int position) {
    return d ? removeFilter(d, d->outputFilters, name, position, &FilterElement::output) : kErrArgument;
}
// The callback must not add or remove input filters, since that would invalidate the iteration.
int MpegDecoder_ForEachInputFilter(MpegDecoder* d, void* user, void (*fn)(void*, int, void*)) {
    if (!d || !fn) return kErrArgument;
    for (const auto& f : d->inputFilters) fn(user, f.id, f.instance);
    return 0;
}
int MpegDecoder_ForEachOutputFilter(MpegDecoder* d, void* user, void (*fn)(void*, int, void*)) {
    if (!d || !fn) return kErrArgument;
    for (const auto& f : d->outputFilters) fn(user, f.id, f.instance);
    return 0;
}
int MpegDecoder_InputControl(MpegDecoder* d, int a, int b, int c) {
    if (!d) return kErrArgument;
    if (!d->input) return kErrState;
    // Index 0 starts at the head of the chain, so a filter with a control method answers before
    // the module does.
    return InputChain_Control({d, 0}, a, b, c);
}
int MpegDecoder_OutputControl(MpegDecoder* d, int a, int b, int c) {
    if (!d) return kErrArgument;
    if (!d->output) return kErrState;
    return OutputChain_Control({d, 0}, a, b, c);
}
int MpegDecoder_SetOutputFormat(MpegDecoder* d, int bytesPerSample, int rate, int channels,
                                uint32_t changes) {
    if (!d) return kErrArgument;
    if (d->outputState != 1) return kErrState;
    return OutputChain_SetFormat({d, 0}, bytesPerSample, rate, channels, changes);
}
int MpegDecoder_OutputStatus(MpegDecoder* d, int32_t* block, int word) {
    if (!d) return kErrArgument;
    if (d->outputState != 1) return kErrState;
    // The state is tested first, so a null block is reported only while outputState is 1. It is
    // stopped here because the default status writes through the pointer.
    if (!block) {
        DecoderServices_Report(d, 0, "internal error", "null control block");
        return kErrState;
    }
    return OutputChain_Status({d, 0}, block, word);
}

// Elements do not release their instances themselves, so destroy has to run before the vectors are
// cleared. With both chains empty afterwards, a second call does nothing.
void deleteFilters(MpegDecoder* d) {
    for (auto& f : d->inputFilters)
        if (f.input.destroy) f.input.destroy(f.instance);
    for (auto& f : d->outputFilters)
        if (f.output.destroy) f.output.destroy(f.instance);
    d->inputFilters.clear();
    d->outputFilters.clear();
}

}  // namespace mpeg
