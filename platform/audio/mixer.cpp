// The capture mixer over ALSA's simple mixer: the card of the capture device,
// its capture elements and enumerated capture source, and its poll descriptors
// watched on the UI thread.
#include "platform/audio/mixer.h"

#include <alsa/asoundlib.h>

#include <QCoreApplication>
#include <QSocketNotifier>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/capture.h"

namespace platform::audio {

// Opens the ALSA simple mixer of the capture device's card and presents its capture elements as
// indexed switches and volumes on a fixed scale, plus one enumerated source. openCaptureMixer
// calls a replacement opener if one is set, else it builds an AlsaMixer, which collects the
// elements and puts a socket notifier on the poll descriptors. A readable descriptor makes ALSA
// run the static callbacks, which find the object through the private pointer, update the element
// list or the cached values and call the change handler. An element index is a position in
// elements_, so it may point elsewhere after an element is added or removed.
CaptureMixer::~CaptureMixer() = default;

namespace {

// Division truncates: low gives 0, high gives kMixerVolumeMax, and 10 in a range of -10 to 30
// gives half of it (20/40). An empty range returns 0 instead of dividing by zero.
int toScale(long value, long low, long high) {
    if (high <= low) return 0;
    return static_cast<int>((value - low) * kMixerVolumeMax / (high - low));
}

// Out-of-range volumes are clamped first, so the result stays within the range. Truncation loses
// part of a step: half volume on a range of 0 to 31 becomes 15, which toScale reads back as
// slightly under half.
long fromScale(int volume, long low, long high) {
    const long v = std::clamp(volume, 0, kMixerVolumeMax);
    return low + (high - low) * v / kMixerVolumeMax;
}

class AlsaMixer final : public CaptureMixer {
public:
    // Takes over a mixer that is already attached and loaded; the destructor closes it. Elements
    // that exist by now are gathered by collect, and the mixer callback hears of later additions.
    explicit AlsaMixer(snd_mixer_t* mixer) : mixer_(mixer) {
        snd_mixer_set_callback(mixer_, &AlsaMixer::mixerEvent);
        snd_mixer_set_callback_private(mixer_, this);
        collect();
        // Socket notifiers need Qt's event loop. Without an application object the mixer can still
        // be read and set, but nothing here handles its events.
        if (!QCoreApplication::instance()) return;
        const int count = snd_mixer_poll_descriptors_count(mixer_);
        // A negative count is an error code; without the max it would convert to a huge vector
        // size.
        std::vector<pollfd> fds(static_cast<std::size_t>(std::max(count, 0)));
        if (count <= 0 || snd_mixer_poll_descriptors(mixer_, fds.data(), static_cast<unsigned>(count)) < 0)
            return;
        for (const pollfd& fd : fds) {
            auto notifier = std::make_unique<QSocketNotifier>(fd.fd, QSocketNotifier::Read);
            QObject::connect(notifier.get(), &QSocketNotifier::activated,
                             [this] { snd_mixer_handle_events(mixer_); });
            notifiers_.push_back(std::move(notifier));
        }
    }

    ~AlsaMixer() override {
        // The notifiers go first, because they watch descriptors that closing the mixer closes and
        // their handler uses mixer_.
        notifiers_.clear();
        snd_mixer_close(mixer_);
    }

    bool empty() const { return elements_.empty(); }

    std::vector<Element> elements() const override {
        std::vector<Element> out;
        for (snd_mixer_elem_t* e : elements_) {
            Element element;
            element.name = snd_mixer_selem_get_name(e);
            element.hasSwitch = snd_mixer_selem_has_capture_switch(e);
            element.hasVolume = snd_mixer_selem_has_capture_volume(e);
            // Whatever is not mono counts as two channels, even if the element has more.
            element.channels = snd_mixer_selem_is_capture_mono(e) ? 1 : 2;
            out.push_back(element);
        }
        return out;
    }

    std::optional<bool> captureSwitch(int element) const override {
        snd_mixer_elem_t* e = at(element);
        int value = 0;
        // The front left channel stands for the whole element, which matches the setter writing
        // all channels alike.
        if (!e || !snd_mixer_selem_has_capture_switch(e) ||
            snd_mixer_selem_get_capture_switch(e, SND_MIXER_SCHN_FRONT_LEFT, &value) < 0)
            return std::nullopt;
        return value != 0;
    }

    bool setCaptureSwitch(int element, bool on) override {
        snd_mixer_elem_t* e = at(element);
        return e && snd_mixer_selem_has_capture_switch(e) &&
               snd_mixer_selem_set_capture_switch_all(e, on) == 0;
    }

    std::optional<int> captureVolume(int element) const override {
        snd_mixer_elem_t* e = at(element);
        long low = 0, high = 0, value = 0;
        // The range is in the element's own units, so it is needed before the raw value can be
        // scaled.
        if (!e || !snd_mixer_selem_has_capture_volume(e) ||
            snd_mixer_selem_get_capture_volume_range(e, &low, &high) < 0 ||
            snd_mixer_selem_get_capture_volume(e, SND_MIXER_SCHN_FRONT_LEFT, &value) < 0)
            return std::nullopt;
        return toScale(value, low, high);
    }

    bool setCaptureVolume(int element, int volume) override {
        snd_mixer_elem_t* e = at(element);
        long low = 0, high = 0;
        // The order matters: the range call must fill low and high before fromScale uses them, and
        // && stops the chain if it fails.
        return e && snd_mixer_selem_has_capture_volume(e) &&
               snd_mixer_selem_get_capture_volume_range(e, &low, &high) == 0 &&
               snd_mixer_selem_set_capture_volume_all(e, fromScale(volume, low, high)) == 0;
    }

    std::vector<std::string> sourceItems() const override {
        std::vector<std::string> items;
        if (!source_) return items;
        const int count = snd_mixer_selem_get_enum_items(source_);
        for (int i = 0; i < count; ++i) {
            char name[128] = {};
            // The size passed is one less than the zeroed buffer, so the name stays terminated. A
            // failure ends the list rather than skipping the item, since a gap would shift later
            // positions away from ALSA's item numbers, which selectSource expects.
            if (snd_mixer_selem_get_enum_item_name(source_, static_cast<unsigned>(i), sizeof name - 1, name) <
                0)
                break;
            items.emplace_back(name);
        }
        return items;
    }

    std::optional<int> selectedSource() const override {
        unsigned item = 0;
        if (!source_ || snd_mixer_selem_get_enum_item(source_, SND_MIXER_SCHN_FRONT_LEFT, &item) < 0)
            return std::nullopt;
        return static_cast<int>(item);
    }

    bool selectSource(int item) override {
        // A negative error code from the item count is refused here too, because any item from 0
        // up is greater.
        if (!source_ || item < 0 || item >= snd_mixer_selem_get_enum_items(source_)) return false;
        bool ok = true;
        for (int channel = 0; channel <= SND_MIXER_SCHN_LAST; ++channel) {
            const auto ch = static_cast<snd_mixer_selem_channel_id_t>(channel);
            // Channel 0 is written even if the element reports no capture channel there, so at
            // least one write is tried. The write stands before "&& ok" so that one failed channel
            // does not keep the others from being set.
            if (snd_mixer_selem_has_capture_channel(source_, ch) || channel == 0)
                ok = snd_mixer_selem_set_enum_item(source_, ch, static_cast<unsigned>(item)) == 0 && ok;
        }
        return ok;
    }

    void setChangeHandler(std::function<void(const Change&)> handler) override {
        handler_ = std::move(handler);
    }

private:
    snd_mixer_elem_t* at(int element) const {
        return element >= 0 && element < static_cast<int>(elements_.size()) ? elements_[element] : nullptr;
    }

    // Rebuilds the list from nothing, so it can run again after an addition without duplicates.
    void collect() {
        elements_.clear();
        source_ = nullptr;
        for (snd_mixer_elem_t* e = snd_mixer_first_elem(mixer_); e; e = snd_mixer_elem_next(e)) {
            if (!snd_mixer_selem_is_active(e)) continue;
            // Elements that are not kept get the callback as well; their value events match
            // nothing in elementEvent and are dropped.
            snd_mixer_elem_set_callback(e, &AlsaMixer::elementEvent);
            snd_mixer_elem_set_callback_private(e, this);
            if (snd_mixer_selem_is_enumerated(e) && snd_mixer_selem_is_enum_capture(e)) {
                // The first enumerated capture element becomes the source; further ones are left
                // out and do not land in elements_ either.
                if (!source_) source_ = e;
            } else if (snd_mixer_selem_has_capture_switch(e) || snd_mixer_selem_has_capture_volume(e)) {
                elements_.push_back(e);
            }
        }
        refreshCache();
    }

    // The values last seen, to tell a switch change from a volume change.
    void refreshCache() {
        switches_.clear();
        volumes_.clear();
        for (int i = 0; i < static_cast<int>(elements_.size()); ++i) {
            switches_.push_back(captureSwitch(i));
            volumes_.push_back(captureVolume(i));
        }
    }

    void report(const Change& change) {
        if (handler_) handler_(change);
    }

    static int mixerEvent(snd_mixer_t* mixer, unsigned mask, snd_mixer_elem_t*) {
        auto* self = static_cast<AlsaMixer*>(snd_mixer_get_callback_private(mixer));
        // Additions arrive on the mixer, while removals and value changes arrive on the element
        // itself.
        if (self && (mask & SND_CTL_EVENT_MASK_ADD)) {
            self->collect();
            self->report({Change::Elements});
        }
        return 0;
    }

    static int elementEvent(snd_mixer_elem_t* elem, unsigned mask) {
        auto* self = static_cast<AlsaMixer*>(snd_mixer_elem_get_callback_private(elem));
        if (!self) return 0;
        // ALSA defines the remove mask as all bits set, so it must be compared whole and before
        // the value bit is tested; a bit test would take any event for a removal.
        if (mask == SND_CTL_EVENT_MASK_REMOVE) {
            snd_mixer_elem_set_callback(elem, nullptr);
            std::erase(self->elements_, elem);
            if (self->source_ == elem) self->source_ = nullptr;
            // Erasing shifts the later elements down by one, so the caches must be rebuilt to stay
            // in step with elements_.
            self->refreshCache();
            self->report({Change::Elements});
            return 0;
        }
        if (!(mask & SND_CTL_EVENT_MASK_VALUE)) return 0;
        if (elem == self->source_) {
            self->report({Change::Source});
            return 0;
        }
        for (int i = 0; i < static_cast<int>(self->elements_.size()); ++i) {
            if (self->elements_[i] != elem) continue;
            const auto nowSwitch = self->captureSwitch(i);
            const auto nowVolume = self->captureVolume(i);
            const bool switchChanged = nowSwitch != self->switches_[i];
            const bool volumeChanged = nowVolume != self->volumes_[i];
            self->switches_[i] = nowSwitch;
            self->volumes_[i] = nowVolume;
            // A volume change alone reports Volume, and a change of both reports Switch and then
            // Volume. If neither cached value moved, as when a channel other than front left
            // changed, Switch is still reported so the event is not lost.
            if (switchChanged || !volumeChanged) self->report({Change::Switch, i});
            if (volumeChanged) self->report({Change::Volume, i});
        }
        return 0;
    }

    snd_mixer_t* mixer_;
    // The pointers belong to mixer_ and end with it.
    std::vector<snd_mixer_elem_t*> elements_;
    snd_mixer_elem_t* source_ = nullptr;
    // switches_ and volumes_ run parallel to elements_: entry i of each describes element i.
    std::vector<std::optional<bool>> switches_;
    std::vector<std::optional<int>> volumes_;
    std::vector<std::unique_ptr<QSocketNotifier>> notifiers_;
    std::function<void(const Change&)> handler_;
};

// The control name of the capture device's card: "hw:N" when the device
// belongs to a card, else the device name itself ("default" follows the
// configuration's default card).
std::string cardOfCaptureDevice() {
    const std::string device = captureDeviceName();
    snd_pcm_t* pcm = nullptr;
    int card = -1;
    // Opened without blocking, so a device in use fails at once instead of waiting. On failure
    // card stays -1 and the device name itself is returned.
    if (snd_pcm_open(&pcm, device.c_str(), SND_PCM_STREAM_CAPTURE, SND_PCM_NONBLOCK) == 0) {
        snd_pcm_info_t* info = nullptr;
        snd_pcm_info_alloca(&info);
        if (snd_pcm_info(pcm, info) == 0) card = snd_pcm_info_get_card(info);
        snd_pcm_close(pcm);
    }
    return card >= 0 ? "hw:" + std::to_string(card) : device;
}

std::unique_ptr<CaptureMixer> openAlsaMixer() {
    int card = -1;
    if (snd_card_next(&card) < 0 || card < 0) return nullptr;  // no sound card at all
    snd_mixer_t* mixer = nullptr;
    if (snd_mixer_open(&mixer, 0) < 0) return nullptr;
    const std::string name = cardOfCaptureDevice();
    // The order is required: attach binds the card, register adds the simple element class, and
    // load then creates the elements. Until an AlsaMixer owns the handle, a failure must close it
    // here.
    if (snd_mixer_attach(mixer, name.c_str()) < 0 || snd_mixer_selem_register(mixer, nullptr, nullptr) < 0 ||
        snd_mixer_load(mixer) < 0) {
        snd_mixer_close(mixer);
        return nullptr;
    }
    auto result = std::make_unique<AlsaMixer>(mixer);
    // A mixer with nothing to capture from counts as none; dropping result closes the handle.
    if (result->empty() && result->sourceItems().empty()) return nullptr;
    return result;
}

struct Opener {
    std::mutex mutex;
    std::function<std::unique_ptr<CaptureMixer>()> replacement;
};

Opener& opener() {
    static Opener instance;
    return instance;
}

}  // namespace

std::unique_ptr<CaptureMixer> openCaptureMixer() {
    std::function<std::unique_ptr<CaptureMixer>()> replacement;
    {
        // The function is copied under the lock and called outside it, so a replacement may itself
        // call setCaptureMixerOpener without deadlock.
        std::lock_guard lock(opener().mutex);
        replacement = opener().replacement;
    }
    return replacement ? replacement() : openAlsaMixer();
}

// An empty function brings back the ALSA opener.
void setCaptureMixerOpener(std::function<std::unique_ptr<CaptureMixer>()> replacement) {
    std::lock_guard lock(opener().mutex);
    opener().replacement = std::move(replacement);
}

}  // namespace platform::audio
