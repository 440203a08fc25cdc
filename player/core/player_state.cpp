/*
 * Classifies sound files and maintains the sentence starts in the state block that the player
 * windows share. Only starts are stored, so a length is derived from the following start or from
 * the file length.
 */
#include "player_state.h"

#include "platform/sound_kind.h"

namespace player {

MediaType soundTypeOf(const QString& path) {
    switch (platform::files::soundKindOf(path)) {
        case platform::files::SoundKind::Mp3:
            return kTypeMp3;
        case platform::files::SoundKind::Wav:
            return kTypeWav;
        default:
            return kTypeOtherSound;
    }
}

void PlayerState::redimSentenceStarts(int capacity) {
    g_nSentenceCapacity = capacity;
    // Discards the old starts instead of keeping them; a capacity of 201 gives 202 zeros.
    g_anSentenceStart.assign(static_cast<std::size_t>(capacity) + 1, 0);
}

void PlayerState::resetToOneSentence() {
    redimSentenceStarts(201);
    g_nSentenceCount = 1;
    g_anSentenceStart[0] = 0;
    for (BookmarkRecord& bookmark : g_aBookmarks) bookmark.position = 0;
}

int PlayerState::storedSentenceLength(int n) const {
    if (n < 0 || n >= g_nSentenceCount || n >= static_cast<int>(g_anSentenceStart.size())) return 0;
    const int next =
        n + 1 < g_nSentenceCount ? g_anSentenceStart[static_cast<std::size_t>(n) + 1] : g_nFileLength;
    // With starts {0, 1000} and a file length of 2500, sentence 0 lasts 1000 and sentence 1 lasts
    // 1500.
    return next - g_anSentenceStart[static_cast<std::size_t>(n)];
}

PlayerState& playerState() {
    static PlayerState state;
    return state;
}

}  // namespace player
