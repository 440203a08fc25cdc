// The recording source and recording volumes of the sound card, as the mixer
// library presents them: a list control whose items are the selectable sources
// (the card's enumerated capture source, one at a time; else its capture
// switches, several at once), source lines (the capture elements) with their
// volumes 0..65535, and change notices posted to a callback window.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/ui/messagefilters.h"

namespace cvn::mixer {

inline constexpr int kMaxEntries = 48;                   // items and source lines beyond this are not handled
inline constexpr std::size_t kNameBytes = 64;            // an item's name with its NUL
inline constexpr unsigned kMmMixmLineChange = 0x3D0;     // wParam: mixer handle
inline constexpr unsigned kMmMixmControlChange = 0x3D1;  // wParam: mixer handle, lParam: control id
inline constexpr int kListControlId = 1;
inline constexpr int kFirstVolumeControlId = 100;  // + source line index

class RecordSourceMixer {
public:
    // The callback window: change notices go there, and its filter handles them.
    platform::ui::WindowHandle setWindow(platform::ui::WindowHandle window);

    // The filter installed on a window, 0 when it is not the callback window.
    platform::ui::FilterId filterOn(platform::ui::WindowHandle window) const {
        return window == window_ ? filter_ : 0;
    }

    bool open();
    void close();
    bool isOpen() const { return mixer_ != nullptr; }
    int handle() const { return handle_; }

    int readDestination();   // source lines, 0 without a mixer
    bool readListControl();  // false when there is none
    bool readItems();        // selection values and names
    int mapLines();          // source lines mapped, 0 on failure
    int itemCount() const { return static_cast<int>(items_.size()); }
    const std::string* itemName(int item) const;
    std::vector<int> selection() const;
    bool selectOnly(int item);
    bool setSource(int item, bool on);
    std::optional<int> volume(int item) const;
    bool setVolume(int item, int volume);
    int microphoneItem() const { return micItem_; }
    int waveOutItem() const { return waveOutItem_; }

    // The mixer window procedure's work: consumed messages give a result.
    std::optional<platform::ui::MessageResult> onMessage(platform::ui::WindowHandle window, unsigned message,
                                                         platform::ui::MessageParam wParam,
                                                         platform::ui::MessageParam lParam);

private:
    struct Item {
        std::string name;
        int selected = 0;
    };
    struct Line {
        int element = -1;
        int volumeControl = 0;  // 0: the line has no volume
        int volume = 0;
        int item = -1;
    };

    std::vector<int> switchElements() const;
    void rereadSelection();
    void rereadVolumes(int control);
    // The source line mapped to an item, -1 for none.
    int lineOfItem(int item) const;
    void notify(const platform::audio::CaptureMixer::Change& change);

    std::unique_ptr<platform::audio::CaptureMixer> mixer_;
    int handle_ = 0;
    int opened_ = 0;
    platform::ui::WindowHandle window_ = 0;
    platform::ui::FilterId filter_ = 0;
    bool hasList_ = false;
    bool sourceIsEnum_ = false;
    std::vector<Item> items_;
    std::vector<Line> lines_;
    int connections_ = 0;
    int micItem_ = -1;
    int waveOutItem_ = -1;
};

RecordSourceMixer& recordSourceMixer();

}  // namespace cvn::mixer
