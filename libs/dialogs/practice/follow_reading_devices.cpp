/*
 * Handles the sound side of follow-reading: playing the standard sentence, recording the learner
 * and playing the recording back, with a digest made for either sound. startRecording(),
 * finishRecording() and playRecording() work in that order on the one file kRecordFile, so a new
 * recording replaces the last. The end of each playback is passed on through an optional callback.
 */
#include "follow_reading_devices.h"

#include <filesystem>
#include <system_error>

#include "platform/media/mediaplayer.h"
#include "platform/paths.h"
#include "sentence_sound_source.h"
#include "wave/digest_file.h"
#include "wave/digest_scale.h"

namespace lexpad {

namespace {
std::filesystem::path native(const char* ansi) {
    return platform::paths::fromAnsi(ansi);
}

void removeFile(const char* ansi) {
    // With an error code the call does not throw, so a file that is absent or cannot be removed is
    // passed over.
    std::error_code ec;
    std::filesystem::remove(native(ansi), ec);
}
}  // namespace

void removeFollowReadingFiles() {
    for (const char* f : {kRecordDigest, kStandardDigest, kRecordFile}) removeFile(f);
    removeFile((std::string(kPracticeSoundBase) + ".mp3").c_str());
}

FollowReadingDevices::FollowReadingDevices() {
    // The handler keeps this, so the object must stay at its address. onStandardEnded is looked up
    // when the sound ends and may be set later.
    standard_.setOnEnded([this](bool) {
        if (onStandardEnded) onStandardEnded();
    });
}

FollowReadingDevices::~FollowReadingDevices() {
    if (recorder_.recording()) recorder_.stop();
}

int FollowReadingDevices::setStandard(const SentenceSound& sound) {
    // The old digest goes first, since most paths below make none and the previous sentence's
    // digest would otherwise remain.
    removeFile(kStandardDigest);
    standard_.setSound(sound);
    // Only a whole .wav file gets a digest: a path ending in ".WAV" with endMs -1 does, the same
    // file with endMs 2500 returns 0.
    const bool wholeWav =
        !sound.path.isEmpty() && sound.endMs < 0 && sound.path.endsWith(".wav", Qt::CaseInsensitive);
    if (!wholeWav) return 0;
    const auto result =
        cvn::wave::makeWaveDigest(platform::paths::toAnsi(std::filesystem::path(sound.path.toStdString())),
                                  kStandardDigest, cvn::wave::kDigestStepMs);
    return result.status == cvn::wave::DigestRunResult::Done
               ? static_cast<int>(result.steps * cvn::wave::kDigestStepMs)
               : 0;
}

void FollowReadingDevices::playStandard() {
    standard_.playFromStart();
}

void FollowReadingDevices::stopStandard() {
    standard_.close();
}

bool FollowReadingDevices::startRecording() {
    std::error_code ec;
    std::filesystem::create_directories(native("alltmpfile"), ec);
    // A read-only file would make the copy below fail, so write permission is added first. Errors
    // here are not checked, as the file may not exist yet; the copy's result decides.
    std::filesystem::permissions(native(kRecordFile), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add, ec);
    const std::filesystem::path templ = platform::paths::resourcePath(kRecordTemplate);
    if (!std::filesystem::copy_file(templ, native(kRecordFile),
                                    std::filesystem::copy_options::overwrite_existing, ec))
        return false;
    // The copied template supplies the format, so it has to be in place before the recorder
    // starts.
    return recorder_.startInFormatOf(kRecordFile) == cvn::recording::ClipRecorder::StartResult::Started;
}

void FollowReadingDevices::finishRecording() {
    // The recorder stops before the digest is made from kRecordFile.
    lastBytes_ = recorder_.stop();
    cvn::wave::makeWaveDigest(kRecordFile, kRecordDigest, cvn::wave::kDigestStepMs);
}

bool FollowReadingDevices::recordingExists() const {
    std::error_code ec;
    return std::filesystem::is_regular_file(native(kRecordFile), ec);
}

void FollowReadingDevices::playRecording() {
    stopRecordingPlayback();
    // A fresh player per playback: the previous one is dropped, not reused through a blank file.
    user_ = std::make_unique<platform::media::MediaPlayer>();
    // The handler is set before open() and play(), so that it is there for any event they lead to.
    user_->setEventHandler([this](const platform::media::MediaEvent& e) {
        if (e.kind == platform::media::MediaEvent::Kind::Ended && onRecordingEnded) onRecordingEnded();
    });
    user_->open(QString::fromStdString(native(kRecordFile).string()));
    user_->play();
}

// Does nothing before the first playback. The closed player is kept until playRecording() replaces
// it.
void FollowReadingDevices::stopRecordingPlayback() {
    if (!user_) return;
    user_->stop();
    user_->close();
}

}  // namespace lexpad
