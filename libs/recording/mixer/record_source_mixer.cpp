/*
 * Presents the capture side of a sound card as a numbered list of sources plus a table of lines
 * with volumes, both held in one process-wide object. The set-up calls build on each other: open,
 * then readListControl to choose between an enumerated source and switches, then readItems, then
 * mapLines, which ties lines to the items just read. Selections and volumes are answered from
 * stored copies. When the card changes, notify only posts a message to the callback window; the
 * filter there leads to onMessage, which rereads the copies and then posts a key message to tell
 * the program.
 */
#include "mixer/record_source_mixer.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <string_view>

namespace cvn::mixer {

namespace ui = platform::ui;
using platform::audio::CaptureMixer;

namespace {

constexpr ui::MessageParam kVkF3 = 0x72;

// Compares byte by byte. The cast to unsigned char is needed because tolower is undefined for
// negative values other than EOF, which bytes beyond ASCII can be.
bool containsIgnoringCase(const std::string& text, std::string_view part) {
    const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    return std::search(text.begin(), text.end(), part.begin(), part.end(),
                       [&](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

// Leaves at most 63 bytes, so that vcGetRecordSrcLineName, which copies the name and its NUL
// without a length check, fits a 64-byte buffer.
std::string cutName(std::string name) {
    if (name.size() > kNameBytes - 1) name.resize(kNameBytes - 1);
    return name;
}

}  // namespace

RecordSourceMixer& recordSourceMixer() {
    static RecordSourceMixer mixer;
    return mixer;
}

ui::WindowHandle RecordSourceMixer::setWindow(ui::WindowHandle window) {
    if (!ui::isWindow(window)) return 0;
    // The old filter goes before the top filter is asked for; otherwise setting the same window
    // twice would report this object's own filter as the previous one.
    if (filter_ != 0) ui::removeMessageFilter(window_, filter_);
    const ui::FilterId previous = ui::topMessageFilter(window);
    window_ = window;
    // The lambda keeps this, which holds because the object is a static that lives until exit. An
    // empty result from onMessage lets the message go on.
    filter_ =
        ui::installMessageFilter(window, [this, window](unsigned m, ui::MessageParam w, ui::MessageParam l) {
            return onMessage(window, m, w, l);
        });
    return previous != 0 ? static_cast<ui::WindowHandle>(previous) : window;
}

bool RecordSourceMixer::open() {
    mixer_ = platform::audio::openCaptureMixer();
    if (!mixer_) return false;
    // Each successful open gets a new number, and notices carry it. After a close and reopen the
    // handle goes from 1 to 2, so a late notice with 1 is not taken for the new mixer's.
    handle_ = ++opened_;
    mixer_->setChangeHandler([this](const CaptureMixer::Change& change) { notify(change); });
    return true;
}

void RecordSourceMixer::close() {
    mixer_.reset();
}

int RecordSourceMixer::readDestination() {
    if (!mixer_) return 0;
    connections_ = std::min<int>(static_cast<int>(mixer_->elements().size()), kMaxEntries);
    return connections_;
}

// Position k in the result is item k when the sources are switches. Elements with switch, none,
// switch give {0, 2}, so item 1 is element 2. Callers ask afresh each time instead of storing the
// indices.
std::vector<int> RecordSourceMixer::switchElements() const {
    std::vector<int> switches;
    if (!mixer_) return switches;
    const auto elements = mixer_->elements();
    for (int i = 0; i < static_cast<int>(elements.size()) && switches.size() < kMaxEntries; ++i)
        if (elements[static_cast<std::size_t>(i)].hasSwitch) switches.push_back(i);
    return switches;
}

// Sets the two flags that readItems and the selection calls depend on. An enumerated source takes
// precedence: if the card has one, its switches are not offered as items.
bool RecordSourceMixer::readListControl() {
    if (!mixer_) return false;
    sourceIsEnum_ = !mixer_->sourceItems().empty();
    hasList_ = sourceIsEnum_ || !switchElements().empty();
    return hasList_;
}

// Rebuilds the list, so pointers from itemName end here, and the item numbers held in lines_ refer
// to the old list until mapLines runs again. The zeros are placeholders that rereadSelection
// fills.
bool RecordSourceMixer::readItems() {
    if (!mixer_ || !hasList_) return false;
    items_.clear();
    if (sourceIsEnum_) {
        const auto names = mixer_->sourceItems();
        for (std::size_t i = 0; i < names.size() && items_.size() < kMaxEntries; ++i)
            items_.push_back({cutName(names[i]), 0});
    } else {
        const auto elements = mixer_->elements();
        for (int e : switchElements())
            items_.push_back({cutName(elements[static_cast<std::size_t>(e)].name), 0});
    }
    rereadSelection();
    return true;
}

void RecordSourceMixer::rereadSelection() {
    if (!mixer_) return;
    if (sourceIsEnum_) {
        // An empty optional equals no index, so an unreadable choice leaves all items at 0.
        const std::optional<int> chosen = mixer_->selectedSource();
        for (int i = 0; i < itemCount(); ++i)
            items_[static_cast<std::size_t>(i)].selected = chosen == i ? 1 : 0;
        return;
    }
    const std::vector<int> switches = switchElements();
    // Bounded by both lists, since the card's switches may have changed in number since the items
    // were read. A switch that cannot be read counts as off.
    for (std::size_t i = 0; i < items_.size() && i < switches.size(); ++i)
        items_[i].selected = mixer_->captureSwitch(switches[i]).value_or(false) ? 1 : 0;
}

// Needs the items from readItems. With items Mic, Line, CD and elements Capture, Line, Boost, the
// second line matches by name and the others fall back to their index, giving items 0, 1 and 2.
int RecordSourceMixer::mapLines() {
    if (!mixer_) return 0;
    const auto elements = mixer_->elements();
    const int count = std::min<int>(static_cast<int>(elements.size()), kMaxEntries);
    lines_.clear();
    for (int i = 0; i < count; ++i) {
        const CaptureMixer::Element& element = elements[static_cast<std::size_t>(i)];
        Line line;
        line.element = i;
        // The item of the same name, else the item of the line's own index.
        for (int k = 0; k < itemCount() && line.item < 0; ++k)
            if (::strcasecmp(items_[static_cast<std::size_t>(k)].name.c_str(),
                             cutName(element.name).c_str()) == 0)
                line.item = k;
        if (line.item < 0 && i < itemCount()) line.item = i;
        if (element.hasVolume) {
            line.volumeControl = kFirstVolumeControlId + i;
            line.volume = mixer_->captureVolume(i).value_or(0);
        }
        lines_.push_back(line);
    }
    micItem_ = waveOutItem_ = -1;
    // Runs backwards so that the lowest matching item is the one kept when several names match.
    for (int k = itemCount() - 1; k >= 0; --k) {
        if (containsIgnoringCase(items_[static_cast<std::size_t>(k)].name, "mic")) micItem_ = k;
        if (containsIgnoringCase(items_[static_cast<std::size_t>(k)].name, "mix")) waveOutItem_ = k;
    }
    return count;
}

// Also serves selectOnly and setSource as their range check.
const std::string* RecordSourceMixer::itemName(int item) const {
    return item >= 0 && item < itemCount() ? &items_[static_cast<std::size_t>(item)].name : nullptr;
}

std::vector<int> RecordSourceMixer::selection() const {
    std::vector<int> values;
    for (const Item& item : items_) values.push_back(item.selected);
    return values;
}

bool RecordSourceMixer::selectOnly(int item) {
    if (!mixer_ || !itemName(item)) return false;
    bool ok = true;
    if (sourceIsEnum_) {
        ok = mixer_->selectSource(item);
    } else {
        const std::vector<int> switches = switchElements();
        // The call stands before && ok so that the remaining switches are still written after one
        // has failed.
        for (std::size_t k = 0; k < items_.size() && k < switches.size(); ++k)
            ok = mixer_->setCaptureSwitch(switches[k], static_cast<int>(k) == item) && ok;
    }
    // Done on failure too, so the stored selection shows what the card holds rather than what was
    // asked for.
    rereadSelection();
    return ok;
}

bool RecordSourceMixer::setSource(int item, bool on) {
    if (!mixer_ || !itemName(item)) return false;
    // One source at a time: the item is selected whatever `on` says.
    if (sourceIsEnum_) return selectOnly(item);
    const std::vector<int> switches = switchElements();
    const bool ok = static_cast<std::size_t>(item) < switches.size() &&
                    mixer_->setCaptureSwitch(switches[static_cast<std::size_t>(item)], on);
    rereadSelection();
    return ok;
}

// Several lines can map to one item; the first of them decides its volume.
int RecordSourceMixer::lineOfItem(int item) const {
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].item == item) return static_cast<int>(i);
    return -1;
}

std::optional<int> RecordSourceMixer::volume(int item) const {
    const int i = lineOfItem(item);
    if (i < 0 || lines_[static_cast<std::size_t>(i)].volumeControl == 0) return std::nullopt;
    return lines_[static_cast<std::size_t>(i)].volume;
}

// Clamps before storing and writing: 70000 becomes 65535, and a negative volume becomes 0.
bool RecordSourceMixer::setVolume(int item, int volume) {
    const int i = lineOfItem(item);
    if (!mixer_ || i < 0 || lines_[static_cast<std::size_t>(i)].volumeControl == 0) return false;
    Line& line = lines_[static_cast<std::size_t>(i)];
    line.volume = std::clamp(volume, 0, platform::audio::kMixerVolumeMax);
    return mixer_->setCaptureVolume(line.element, line.volume);
}

// A failed read keeps the last known volume. Control 0 is left out because it stands for a line
// without volume.
void RecordSourceMixer::rereadVolumes(int control) {
    for (Line& line : lines_)
        if (line.volumeControl != 0 && line.volumeControl == control && mixer_)
            line.volume = mixer_->captureVolume(line.element).value_or(line.volume);
}

// Changes no stored values; the rereading waits until the window receives the posted message.
void RecordSourceMixer::notify(const CaptureMixer::Change& change) {
    if (window_ == 0) return;
    switch (change.kind) {
        case CaptureMixer::Change::Elements:
            ui::postMessage(window_, kMmMixmLineChange, handle_, 0);
            break;
        case CaptureMixer::Change::Source:
            ui::postMessage(window_, kMmMixmControlChange, handle_, kListControlId);
            break;
        case CaptureMixer::Change::Switch:
            // With an enumerated source the switches are not items, so their changes are not
            // announced.
            if (!sourceIsEnum_) ui::postMessage(window_, kMmMixmControlChange, handle_, kListControlId);
            break;
        case CaptureMixer::Change::Volume:
            for (const Line& line : lines_)
                if (line.element == change.element && line.volumeControl != 0)
                    ui::postMessage(window_, kMmMixmControlChange, handle_, line.volumeControl);
            break;
    }
}

std::optional<ui::MessageResult> RecordSourceMixer::onMessage(ui::WindowHandle window, unsigned message,
                                                              ui::MessageParam wParam,
                                                              ui::MessageParam lParam) {
    if (message == kMmMixmLineChange) return 0;
    // Control changes from another mixer or an earlier open go on to whatever lies behind the
    // filter.
    if (message != kMmMixmControlChange || !mixer_ || wParam != handle_) return std::nullopt;
    // The copies are refreshed before the key is posted, so a program that asks on F3 or F4 gets
    // the new values.
    rereadSelection();
    if (lParam == kListControlId) {
        ui::postMessage(window, ui::kWmKeyUp, ui::kVkF4, 0);
    } else {
        rereadVolumes(static_cast<int>(lParam));
        ui::postMessage(window, ui::kWmKeyUp, kVkF3, 0);
    }
    return 0;
}

}  // namespace cvn::mixer
