// The capture side of a sound card's mixer: its capture elements (each with a
// switch, a volume or both), the enumerated capture source when the card has
// one, and change events on the UI thread. Over ALSA's simple mixer of the
// capture device's card.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/export.h"

namespace platform::audio {

inline constexpr int kMixerVolumeMax = 65535;

class PLATFORM_API CaptureMixer {
public:
    virtual ~CaptureMixer();

    // Capture elements in the card's order (the enumerated source is not one of them).
    struct Element {
        std::string name;
        bool hasSwitch = false;
        bool hasVolume = false;
        int channels = 1;
    };
    virtual std::vector<Element> elements() const = 0;
    // A switch or volume of an element that has none, or an index out of range: nullopt / false.
    virtual std::optional<bool> captureSwitch(int element) const = 0;
    virtual bool setCaptureSwitch(int element, bool on) = 0;
    // Volumes scaled to 0..65535 (the first channel's; setting sets every channel).
    virtual std::optional<int> captureVolume(int element) const = 0;
    virtual bool setCaptureVolume(int element, int volume) = 0;

    // The items of the enumerated capture source; empty when the card has none.
    virtual std::vector<std::string> sourceItems() const = 0;
    virtual std::optional<int> selectedSource() const = 0;
    virtual bool selectSource(int item) = 0;

    // What changed (made by this process or another): the source selection, an
    // element's switch or volume, or the set of elements itself.
    struct Change {
        enum Kind { Source, Switch, Volume, Elements } kind;
        int element = -1;  // for Switch and Volume
    };
    // Called on the UI thread for every change; replaces the previous handler.
    virtual void setChangeHandler(std::function<void(const Change&)> handler) = 0;
};

// The mixer of the capture device's card (the device named by the settings);
// nullptr when there is no card or it has no capture element.
PLATFORM_API std::unique_ptr<CaptureMixer> openCaptureMixer();

// Replaces the opener (tests; an empty function restores ALSA).
PLATFORM_API void setCaptureMixerOpener(std::function<std::unique_ptr<CaptureMixer>()> opener);

}  // namespace platform::audio
