// The scheduler handle table and the exports that reach a scheduler by handle.
#include "vocab/wizard/wizard_exports.h"

#include <array>
#include <cstring>
#include <memory>

#include "core/slot_table.h"
#include "platform/codepage.h"
#include "vocab/wizard/history_file.h"
#include "vocab/wizard/wizard.h"

namespace {

using cvn::vocab::CWizard;

// Flat calls are turned into CWizard method calls: the handle is looked up in one process-wide
// table, the method runs if a scheduler is there, and otherwise a fallback value comes back. The
// table owns the schedulers from creation until release. The forgetting curve and user name belong
// to no handle and are shared by all schedulers. The user name has to be set before the history
// path, because SetFileNames takes up the name current at that moment.
constexpr int kSlots = 29;  // handles 1..29
constexpr std::size_t kTextLimit = 1024;

hxcomm::SlotTable<CWizard, kSlots>& wizards() {
    static hxcomm::SlotTable<CWizard, kSlots> table;
    return table;
}

CWizard* wizardFor(int handle) {
    return wizards().get(handle);
}

}  // namespace

// The copy length comes from the destination array, so the caller must supply that many 32-bit
// values; null keeps the present curve.
CVN_EXPORT void CVN_STDCALL vcCWizard_SetForgetCurve(const std::int32_t* curve) {
    if (curve) std::memcpy(cvn::vocab::forgetCurve().day, curve, sizeof cvn::vocab::forgetCurve().day);
}

CVN_EXPORT int CVN_STDCALL vcCWizard_New() {
    // Testing for room first means no scheduler is built when the table is full.
    return wizards().hasFree() ? wizards().adopt(std::make_unique<CWizard>()) : -1;
}

CVN_EXPORT void CVN_STDCALL vcCWizard_Delete(int handle) {
    wizards().release(handle);
}

CVN_EXPORT void CVN_STDCALL vcCWizard_SetUserName(const char* userName) {
    cvn::vocab::wizardUserName() = platform::codepage::fromC(userName);
}

CVN_EXPORT void CVN_STDCALL vcCWizard_SetFileNames(int handle, const char* historyPath) {
    if (CWizard* w = wizardFor(handle)) w->SetFileNames(platform::codepage::fromC(historyPath));
}

CVN_EXPORT void CVN_STDCALL vcCWizard_SetDate(int handle, int day) {
    if (CWizard* w = wizardFor(handle)) w->SetDate(day);
}

CVN_EXPORT int CVN_STDCALL vcCWizard_GetWordsToLearn(int handle, int type, int max, int flag) {
    CWizard* w = wizardFor(handle);
    return w ? w->GetWordsToLearn(type, max, flag) : -1;
}

CVN_EXPORT int CVN_STDCALL vcCWizard_AddTodayList(int handle, int reviewMode, int limit, int* added) {
    CWizard* w = wizardFor(handle);
    // Only the low byte counts as the flag: 0x100 gives false, 0x101 gives true.
    return w ? w->AddTodayList((reviewMode & 0xFF) != 0, limit, added) : -1;
}

CVN_EXPORT int CVN_STDCALL vcCWizard_LearnItem(int handle, int type, int) {
    CWizard* w = wizardFor(handle);
    return w ? w->LearnItem(type) : -1;
}

CVN_EXPORT int CVN_STDCALL vcCWizard_GetListLength(int handle) {
    CWizard* w = wizardFor(handle);
    return w ? w->GetListLength() : -1;
}

CVN_EXPORT void CVN_STDCALL vcCWizard_ClearList(int handle) {
    if (CWizard* w = wizardFor(handle)) w->ClearList();
}

CVN_EXPORT void CVN_STDCALL vcCWizard_GetItemAttr(int handle, int* shows, int* firstLearnDay) {
    if (CWizard* w = wizardFor(handle)) w->GetItemAttr(shows, firstLearnDay);
}

CVN_EXPORT int CVN_STDCALL vcCWizard_GetItemRecordNo(int handle) {
    CWizard* w = wizardFor(handle);
    return w ? w->GetItemRecordNo() : -1;
}

CVN_EXPORT int CVN_STDCALL vcCWizard_ExportList(int handle, std::int32_t* numbers) {
    CWizard* w = wizardFor(handle);
    // No buffer size is passed in, so numbers needs room for the whole list or 65536 entries,
    // whichever is smaller.
    return w ? w->ExportList(numbers, kWizardExportedEntries) : -1;
}

CVN_EXPORT void CVN_STDCALL vcCWizard_GetItemAttrString(int handle, int n, char* text) {
    if (CWizard* w = wizardFor(handle))
        platform::codepage::copyToBuffer(text, kTextLimit, w->GetItemAttrString(n));
}

CVN_EXPORT int CVN_STDCALL vcCWizard_SaveList(int handle, const char* listPath) {
    CWizard* w = wizardFor(handle);
    // The null test must come before the call, since building a string_view from a null pointer is
    // undefined.
    return w && listPath ? w->SaveList(listPath) : -1;
}

CVN_EXPORT int CVN_STDCALL vcCWizard_LoadList(int handle, const char* listPath) {
    CWizard* w = wizardFor(handle);
    return w && listPath ? w->LoadList(listPath) : -1;
}

CVN_EXPORT int CVN_STDCALL vcCWizard_AppendMp3List(int handle, std::int32_t* numbers, int count) {
    CWizard* w = wizardFor(handle);
    // An unknown handle adds nothing, so a count of 12 returns as 12, not -1.
    return w ? w->AppendMp3List(numbers, count) : count;
}
