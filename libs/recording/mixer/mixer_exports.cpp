// Exports of the mixer library over the platform's capture mixer (their
// failure values without a mixer: mixer_exports.h).
#include "mixer/mixer_exports.h"

#include <cstring>

#include "mixer/record_source_mixer.h"
#include "platform/export.h"

namespace ui = platform::ui;
using cvn::mixer::recordSourceMixer;

namespace {

constexpr int kNoMixer = 5;  // the result for a mixer that is not open
constexpr int kWriteFailed = 1;

}  // namespace

CVN_EXPORT int CVN_STDCALL vcLoadMixer() {
    return 0;
}

CVN_EXPORT int CVN_STDCALL vcSetMixerWindow(int window) {
    return recordSourceMixer().setWindow(window);
}

CVN_EXPORT int CVN_STDCALL vcOpenMixer() {
    return recordSourceMixer().open() ? 1 : 0;
}

CVN_EXPORT int CVN_STDCALL vcGetRecDestLine() {
    return recordSourceMixer().readDestination();
}

CVN_EXPORT int CVN_STDCALL vcGetRecDestCtrl() {
    return recordSourceMixer().readListControl() ? 1 : 0;
}

CVN_EXPORT int CVN_STDCALL vcInitRecDestCtrlDetails() {
    return recordSourceMixer().readItems() ? 1 : 0;
}

CVN_EXPORT int CVN_STDCALL vcMapRecSrcLineToSelectionCtrl() {
    return recordSourceMixer().mapLines();
}

CVN_EXPORT int CVN_STDCALL vcGetAllRecSrcName() {
    auto& mixer = recordSourceMixer();
    return mixer.readItems() ? mixer.itemCount() : -1;
}

// Copies the item's name (at most 63 bytes and a NUL) into the caller's buffer; its length.
CVN_EXPORT int CVN_STDCALL vcGetRecordSrcLineName(int item, char* buffer) {
    const std::string* name = recordSourceMixer().itemName(item);
    if (!name || !buffer) return -1;
    std::memcpy(buffer, name->c_str(), name->size() + 1);
    return static_cast<int>(name->size());
}

// One 32-bit selection value (0 or 1) per item into the caller's array; the item count.
CVN_EXPORT int CVN_STDCALL vcGetRecSrcSelection(int* values) {
    auto& mixer = recordSourceMixer();
    if (!mixer.isOpen() || !values) return -1;
    const std::vector<int> selection = mixer.selection();
    std::copy(selection.begin(), selection.end(), values);
    return static_cast<int>(selection.size());
}

CVN_EXPORT int CVN_STDCALL vcSelectOnlyOneRecordSource(int item) {
    return recordSourceMixer().selectOnly(item) ? 1 : 0;
}

CVN_EXPORT int CVN_STDCALL vcSetRecordSource(int item, int on) {
    return recordSourceMixer().setSource(item, on != 0) ? 1 : 0;
}

CVN_EXPORT int CVN_STDCALL vcGetSoundSrcVolume(int item) {
    return recordSourceMixer().volume(item).value_or(-1);
}

CVN_EXPORT int CVN_STDCALL vcSetRecordSourceVolume(int item, int volume) {
    auto& mixer = recordSourceMixer();
    if (!mixer.isOpen()) return kNoMixer;
    return mixer.setVolume(item, volume) ? 0 : kWriteFailed;
}

CVN_EXPORT int CVN_STDCALL vcGetMicRecLineNo() {
    return recordSourceMixer().isOpen() ? recordSourceMixer().microphoneItem() : -1;
}

CVN_EXPORT int CVN_STDCALL vcGetWaveOutMixRecLineNo() {
    return recordSourceMixer().isOpen() ? recordSourceMixer().waveOutItem() : -1;
}

CVN_EXPORT int CVN_STDCALL vcCloseMixer() {
    auto& mixer = recordSourceMixer();
    if (!mixer.isOpen()) return kNoMixer;
    mixer.close();
    return 0;
}

// The mixer window procedure for a call made directly: what it does not
// consume goes on to what lies behind the installed filter.
CVN_EXPORT ui::MessageResult CVN_STDCALL MixerWndProc(int window, unsigned message, ui::MessageParam wParam,
                                                      ui::MessageParam lParam) {
    auto& mixer = recordSourceMixer();
    if (auto result = mixer.onMessage(window, message, wParam, lParam)) return *result;
    return ui::passOn(window, mixer.filterOn(window), message, wParam, lParam);
}
