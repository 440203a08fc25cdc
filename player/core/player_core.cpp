/*
 * Runs a player window: commands, timer ticks and media events become calls on the media player
 * and the view. The status code is the hub. A command sets it through SetStatus, which adjusts
 * buttons, labels and stop points, and the 100 ms position tick reads the player's position and
 * acts by status at the end of a sentence, span or medium. The policy answers where windows
 * differ. Position and span live in the shared PlayerState, flags in the core. SetStatus drops
 * loop and stop points outside repeats and previews, so a command that needs one sets the status
 * first.
 */
#include "player_core.h"

#include <algorithm>
#include <utility>

#include "platform/media/mediaplayer.h"
#include "ui/core/time_text.h"

namespace player {

using platform::media::MediaEvent;
using platform::media::OpenState;
using platform::media::PlayState;

namespace {

// The pause after a sentence in automatic repeat, as multiples of its length, by
// the options list: "无", "0.5 倍句长", "0.8 倍句长", "1 倍句长", "1.5 倍句长",
// "2 倍句长", "2.5 倍句长", "3 倍句长". Every player window reads the same list.
constexpr double kGapMultiples[] = {0, 0.5, 0.8, 1, 1.5, 2, 2.5, 3};

// Indexed by the speed option and not sorted: index 0 is normal speed, 1 is slower, 2 to 4 are
// faster. No entry may be 0, which SetSpeed takes as an unknown index.
constexpr double kSpeedRates[] = {1.0, 0.8, 1.2, 1.4, 1.6};

}  // namespace

PlayerCore::PlayerCore(PlayerState& state, platform::media::MediaPlayer& media, PlayerClock& clock,
                       PlayerView& view, const PlayerPolicy& policy)
    : s_(state), media_(media), clock_(clock), view_(view), policy_(policy) {
    timerPosition = clock_.makeTimer(100, [this] { timerPosition_Timer(); });
    timerPlay = clock_.makeTimer(100, [this] { timerPlay_Timer(); });
    timerAutoRepeatBreak = clock_.makeTimer(50, [this] { timerAutoRepeatBreak_Timer(); });
    timerMediaReady = clock_.makeTimer(10, [this] { timerMediaReady_Timer(); });
    timerNoWaveHint = clock_.makeTimer(1000, [this] { timerNoWaveHint_Timer(); });
    timerbtPrev = clock_.makeTimer(10, [this] { timerbtPrev_Timer(); });
    // The other timers wait for a command. This one may run from the start, because its tick
    // returns at once unless the status is automatic repeat, or playing with m_bAutoNext set.
    timerPlay->setEnabled(true);
    media_.setEventHandler([this](const MediaEvent& event) { onMediaEvent(event); });
}

PlayerCore::~PlayerCore() {
    // The media player is held by reference and can outlive this object; the handler captures this
    // and must be gone before it is.
    media_.setEventHandler({});
}

// --- Sentences ---------------------------------------------------------------

void PlayerCore::DuplicateSentenceInfo() {
    breaks_.duplicate(s_);
}

int PlayerCore::GetSentenceNoFromCertainPos(int pos) const {
    return breaks_.sentenceAt(pos, policy_.firstSentence(*this), policy_.sentenceEnd(*this));
}

int PlayerCore::FindNextSndSentence(int n) const {
    return breaks_.nextWithSound(n, policy_.sentenceEnd(*this));
}

int PlayerCore::GetPrevSndSentenceNo(int pos) const {
    return policy_.prevSoundSentence(*this, pos);
}

std::optional<int> PlayerCore::autoRepeatGap(int option, int length) {
    // An unknown option gives no value, and SetCurSentenceBreakGap then keeps the gap it had.
    // Option 4 with a sentence of 3,000 ms gives 1.5 × 3,000 = 4,500 ms; halves round to the even
    // number.
    if (option < 0 || option >= static_cast<int>(std::size(kGapMultiples))) return std::nullopt;
    return cvn::roundHalfEven(kGapMultiples[option] * length);
}

void PlayerCore::SetCurSentenceBreakGap() {
    const int length = GetSentenceLenEx(s_.g_nCurSentenceNo);
    s_.g_nSegLen = length;
    if (auto gap = autoRepeatGap(s_.g_nAutoRepeatGap, length)) m_nAutoRepeatGapLen = *gap;
}

bool PlayerCore::makeCurrent(int n) {
    // One past the last entry is accepted (no entry is highlighted then); a number
    // beyond it is refused and the current entry stays.
    if (n > policy_.sentenceEnd(*this)) return false;
    s_.g_nCurSentenceNo = n;
    SetCurSentenceBreakGap();
    view_.currentSentenceChanged(n);
    return true;
}

void PlayerCore::SetCurSentenceEx(int n) {
    if (!makeCurrent(n)) return;
    // An entry without a start (none current, a title) leaves the position where it is.
    const int start = GetSentenceStartPos(n);
    if (start >= 0) {
        MoveTapeHead(start);
        SetCurrentPos(start);
    }
    view_.repaint(PlayerPane::Marks);
}

bool PlayerCore::currentSentenceUsable() {
    // Where the policy asks for sound, a current entry without it is refused with a beep, so
    // callers can simply return.
    if (!policy_.sentenceCommandsNeedSound() || breaks_.hasSound(s_.g_nCurSentenceNo)) return true;
    view_.beep();
    return false;
}

// --- Status and indicators ---------------------------------------------------

void PlayerCore::applyButtonRules(int code) {
    // A rule of '+' enables, '-' disables, '2' enables from two sentences on, '.' leaves the
    // button alone; other letters go to the policy, which may also give no answer and so leave the
    // button as it is.
    const StatusTable& table = policy_.statusTable();
    for (const StatusTable::Row& row : table.rows) {
        const char rule = table.rule(row.tag, code);
        std::optional<bool> enabled;
        if (rule == '+')
            enabled = true;
        else if (rule == '-')
            enabled = false;
        else if (rule == '2')
            enabled = s_.g_nSentenceCount >= 2;
        else if (rule != '.')
            enabled = policy_.customRule(rule, *this);
        if (enabled) view_.enableButton(row.tag, *enabled);
    }
}

void PlayerCore::SetStatus(int code) {
    // Stored before anything else, because SetABRepeatStatus and MoveTapeHead below decide by the
    // new status.
    s_.g_nPlayerStatus = code;
    reachedMediumEnd_ = false;
    const StatusTable& table = policy_.statusTable();
    // A code without a column in the table is stored and little more: buttons, labels, loop and
    // stop point stay as they were.
    if (table.column(code) < 0) return;
    applyButtonRules(code);
    const auto text = table.texts.find(code);
    IndicateStatus(text != table.texts.end() ? text->second : QString());

    // Leaving automatic repeat abandons a pause between sentences for good, so a
    // later automatic repeat counts its plays and finds its sentence ends again.
    if (code != kStatusAutoRepeat) leaveAutoRepeatPause();
    // Only repeats, automatic repeat and previews keep a loop or stop point in the player.
    if (code != kStatusRepeating && code != kStatusAutoRepeat && code != kStatusPreview) {
        media_.clearLoop();
        media_.setStopAtMs(-1);
    }
    if (code == kStatusNoFile || code == kStatusIdle || code == kStatusPlaying) m_bRepeatingSentence = 0;

    const char wave = table.waveWindowRule(code);
    if (wave == '+' || wave == '-') EnableWaveWindow(wave == '+');
    // With g_nViewWave 0 the graph disappears while playing; the other cases below, except
    // preview, bring it back.
    const bool waveHiddenWhilePlaying = s_.g_nViewWave == 0;
    auto hideRepeatMarks = [this] {
        view_.showItem(PlayerItem::SegStartLine, false);
        view_.showItem(PlayerItem::SegEndLine, false);
        view_.showItem(PlayerItem::RepeatStatusLabel, false);
    };
    switch (code) {
        case kStatusNoFile:
            hideRepeatMarks();
            view_.showItem(PlayerItem::TotalLabel, false);
            view_.showItem(PlayerItem::CurSentenceNoLabel, false);
            view_.showItem(PlayerItem::Ruler, false);
            SetABRepeatStatus(0);
            if (waveHiddenWhilePlaying) view_.showItem(PlayerItem::WaveGraph, true);
            m_bPlayOneSentence = 0;
            wave_.setStart(0);
            s_.g_nCurPos = 0;
            MoveTapeHead(0);
            view_.repaint(PlayerPane::WaveGraph);
            view_.repaint(PlayerPane::Ruler);
            IndicateTime(-1);
            break;
        case kStatusIdle:
            m_bPlayOneSentence = 0;
            view_.showItem(PlayerItem::TotalLabel, true);
            view_.showItem(PlayerItem::CurSentenceNoLabel, true);
            view_.showItem(PlayerItem::Ruler, true);
            SetABRepeatStatus(0);
            hideRepeatMarks();
            if (waveHiddenWhilePlaying) view_.showItem(PlayerItem::WaveGraph, true);
            IndicateTime(s_.g_nCurPos);
            break;
        case kStatusPlaying:
            SetABRepeatStatus(0);
            hideRepeatMarks();
            if (waveHiddenWhilePlaying) view_.showItem(PlayerItem::WaveGraph, false);
            break;
        case kStatusRepeating: {
            view_.showItem(PlayerItem::RepeatStatusLabel, true);
            view_.showItem(PlayerItem::SegStartLine, true);
            view_.showItem(PlayerItem::SegEndLine, true);
            const int a = s_.g_nRepeatStartPos, b = s_.g_nRepeatEndPos;
            view_.setLabel(PlayerLabel::RepeatStatus,
                           QString::fromUtf8("复读起点 ") + vtrmain::FormatTimeMmSsD(a) +
                               QString::fromUtf8(" 长度 ") + vtrmain::FormatTimeMmSsD(b - a) +
                               QString::fromUtf8("  终点") + vtrmain::FormatTimeMmSsD(b));
            s_.g_bMicRecorded = 0;
            m_bPlayOneSentence = 0;
            if (waveHiddenWhilePlaying) view_.showItem(PlayerItem::WaveGraph, true);
            break;
        }
        case kStatusComparing:
            SetABRepeatStatus(0);
            if (waveHiddenWhilePlaying) view_.showItem(PlayerItem::WaveGraph, true);
            break;
        case kStatusAutoRepeat:
            SetABRepeatStatus(0);
            view_.showItem(PlayerItem::RepeatStatusLabel, policy_.autoRepeatShowsSpanText());
            m_bPlayOneSentence = 0;
            if (waveHiddenWhilePlaying) view_.showItem(PlayerItem::WaveGraph, true);
            break;
        case kStatusPreview:
            SetABRepeatStatus(0);
            view_.enableWaveWindow(false, true);
            // Comes after the table's rules and overrides them; EndPreview switches the same
            // buttons on again.
            EnableMostButtons(false);
            m_bPlayOneSentence = 0;
            break;
        default:
            break;
    }
    // Without this policy the timer is switched by the commands that start and end playing.
    if (policy_.statusDrivesPositionTimer())
        timerPosition->setEnabled(code != kStatusNoFile && code != kStatusIdle);
    view_.statusApplied(code);
}

void PlayerCore::EnableGroupSilence(bool enabled) {
    for (const char* tag : {"btAutoRepeat", "btPlay"}) MyEnableButton(tag, enabled);
}

void PlayerCore::EnableMostButtons(bool enabled) {
    for (const QString& tag : policy_.mostButtons()) MyEnableButton(tag, enabled);
}

void PlayerCore::EnableThinkingButtons(bool enabled) {
    for (const QString& tag : policy_.thinkingButtons()) MyEnableButton(tag, enabled);
    for (const QString& tag : policy_.thinkingOffButtons()) MyEnableButton(tag, !enabled);
}

void PlayerCore::DisableAllButtons() {
    const QStringList saved = policy_.pauseSavedButtons();
    for (int i = 0; i < saved.size() && i < static_cast<int>(savedButtons_.size()); ++i) {
        // Saved by position in the policy's list, so the list must keep its order until
        // RestoreAllButtons, and tags beyond the size of savedButtons_ are left alone. A second
        // call before the restore would save the disabled states over the real ones.
        savedButtons_[static_cast<std::size_t>(i)] = MyIsButtonEnabled(saved[i]);
        MyEnableButton(saved[i], false);
    }
    for (const QString& tag : policy_.pauseFrozenButtons()) MyEnableButton(tag, false);
}

void PlayerCore::RestoreAllButtons() {
    // The frozen buttons come back enabled whatever they were before. A tag in both lists ends
    // with its saved state, because that is applied last.
    for (const QString& tag : policy_.pauseFrozenButtons()) MyEnableButton(tag, true);
    const QStringList saved = policy_.pauseSavedButtons();
    for (int i = 0; i < saved.size() && i < static_cast<int>(savedButtons_.size()); ++i)
        MyEnableButton(saved[i], savedButtons_[static_cast<std::size_t>(i)]);
}

void PlayerCore::IndicateStatus(const QString& text) {
    view_.setLabel(PlayerLabel::Status, text);
}

void PlayerCore::IndicateTime(int ms) {
    const QString text = ms < 0 ? QString() : QString::fromUtf8("当前位置 ") + vtrmain::FormatTimeMmSsD(ms);
    if (view_.label(PlayerLabel::Position) != text) view_.setLabel(PlayerLabel::Position, text);
}

void PlayerCore::IndicateRecordTime(int ms) {
    view_.setLabel(PlayerLabel::RecordTime,
                   ms < 0 ? QString() : QString::fromUtf8("录音时间:") + vtrmain::FormatTimeMmSsD(ms));
}

void PlayerCore::EnableWaveWindow(bool enabled) {
    view_.enableWaveWindow(enabled);
}

// --- The medium --------------------------------------------------------------

bool PlayerCore::SetFileName(const QString& path) {
    media_.stop();
    media_.open(path);
    return WaitForReady();
}

bool PlayerCore::WaitForReady() {
    // Cleared after open() was called, so a result that arrived inside open() is found by the 10
    // ms tick, which reads openState. Other timers and input run during the wait.
    m_bMediaReady = 0;
    m_bMediaFailed = 0;
    m_nReadyTicks = 0;
    timerMediaReady->setEnabled(true);
    waitingForMedia_ = true;
    clock_.waitUntil([this] { return m_bMediaReady != 0 || m_bMediaFailed != 0; });
    waitingForMedia_ = false;
    timerMediaReady->setEnabled(false);
    return m_bMediaFailed == 0;
}

void PlayerCore::timerMediaReady_Timer() {
    ++m_nReadyTicks;
    // A failure is looked at first, then readiness, then the time limit. Both the timer and
    // onMediaEvent come here.
    if (media_.openState() == OpenState::Failed) {
        m_bMediaFailed = -1;
        timerMediaReady->setEnabled(false);
    } else if (media_.durationMs() > 10 || media_.openState() == OpenState::Open) {
        media_.stop();
        m_bMediaReady = -1;
        timerMediaReady->setEnabled(false);
    } else if (policy_.readinessTickLimit() > 0 && m_nReadyTicks >= policy_.readinessTickLimit()) {
        // The limit counts ticks of 10 ms: 500 gives up after about 5 s, and 0 or less waits
        // without a limit.
        media_.stop();
        m_bMediaFailed = -1;
        timerMediaReady->setEnabled(false);
    }
}

int PlayerCore::GetFileLength() const {
    // Held 50 ms short of the medium's duration: 60,000 ms gives 59,950. Forward uses this, while
    // the position ticks go by g_nFileLength.
    return media_.durationMs() - 50;
}

void PlayerCore::ToCloseFileForPlayer() {
    media_.stop();
}

void PlayerCore::onMediaEvent(const MediaEvent& event) {
    switch (event.kind) {
        case MediaEvent::Kind::Opened:
        case MediaEvent::Kind::OpenFailed:
            // The wait learns of the result at once instead of at its next tick.
            if (waitingForMedia_) timerMediaReady_Timer();
            break;
        case MediaEvent::Kind::Ended:
            // Normal playing has no stop point: an end there is the end of the medium.
            if (s_.g_nPlayerStatus == kStatusPlaying && !m_bPlayOneSentence && media_.stopAtMs() < 0)
                reachedMediumEnd_ = true;
            // A sentence, a repeat or a preview ended exactly where the player
            // stopped: the position tick acts now rather than up to 100 ms later.
            if (timerPosition->isEnabled()) timerPosition_Timer();
            break;
    }
}

// --- Playback primitives -----------------------------------------------------

int PlayerCore::GetPosition() const {
    return media_.positionMs();
}

void PlayerCore::StopPlay() {
    media_.stop();
}

void PlayerCore::ToPlay() {
    media_.play();
}

void PlayerCore::ToContinue() {
    media_.play();
}

void PlayerCore::ToPause() {
    media_.pause();
}

void PlayerCore::NormallyPlayFile(int bAutoNext) {
    m_bAutoNext = bAutoNext;
    media_.clearLoop();
    // Playing one sentence stops exactly at its end.
    media_.setStopAtMs(m_bPlayOneSentence ? GetSentenceEndPos(s_.g_nCurSentenceNo) : -1);
    media_.play();
    timerPosition->setEnabled(true);
}

void PlayerCore::placeSegmentLines(int start, int end) {
    wave_.segStartLinePos = start;
    wave_.segEndLinePos = end;
    view_.segmentLinesMoved();
}

void PlayerCore::PlaySegment(int start, int end) {
    // An empty or reversed span becomes the 100 ms before its end: 5,000 to 5,000 plays from
    // 4,900, and an end of 60 plays from 0. The shared start moves too, because the position tick
    // jumps back to it.
    if (start >= end) {
        start = std::max(0, end - 100);
        s_.g_nRepeatStartPos = std::max(0, s_.g_nRepeatEndPos - 100);
    }
    // The span's end is the player's before it seeks to the start: a start past the
    // stop point still in force (the next sentence after the last one played) would
    // end the playing there at once, and the player would hold at the start.
    if (s_.g_nPlayerStatus == kStatusRepeating) {
        // The player loops the span itself: back at the start the moment it reaches the end.
        media_.setStopAtMs(-1);
        media_.setLoop(start, end);
    } else {
        // Outside a repeat the player stops at the end, which lets positionTickAutoRepeat count
        // the play before it starts the next.
        media_.clearLoop();
        media_.setStopAtMs(end);
    }
    SetCurrentPos(start);
    placeSegmentLines(start, end);
    timerPosition->setEnabled(true);
    ToPlay();
}

void PlayerCore::PlayPreviewSegment(int start, int end) {
    // Nothing here seeks: playing begins wherever the player stands, and start is kept as the
    // place EndPreview goes back to.
    s_.g_nPreviewReturnPos = start;
    s_.g_nPreviewEndPos = end;
    media_.clearLoop();
    media_.setStopAtMs(end);
    timerPosition->setEnabled(true);
    media_.play();
}

void PlayerCore::Preview(int pos) {
    if (s_.g_nPreviewLen == 0) return;
    // g_nPreviewLen is in seconds. From 58,000 with 5 s in a file of 60,000 the end is 63,000, cut
    // to 59,998; from 59,999 that cut end lies before pos and there is no preview.
    int end = pos + s_.g_nPreviewLen * 1000;
    if (end > s_.g_nFileLength) end = s_.g_nFileLength - 2;
    if (end < pos) return;
    SetStatus(kStatusPreview);
    PlayPreviewSegment(pos, end);
}

void PlayerCore::EndPreview(int position) {
    timerPosition->setEnabled(false);
    view_.enableWaveWindow(true, true);
    EnableMostButtons(true);
    StopPlay();
    // Follows EnableMostButtons(true), so the idle rules have the last word on the buttons; the
    // seek comes after, because the idle status shows the old position.
    SetStatus(kStatusIdle);
    SetCurrentPos(position);
    view_.previewEnded();
}

void PlayerCore::ToSentenceHead() {
    const int status = s_.g_nPlayerStatus;
    if (status == kStatusIdle || status == kStatusPlaying || status == kStatusAutoRepeat) {
        const int start = GetSentenceStartPos(s_.g_nCurSentenceNo);
        if (start < 0) return;  // no current entry with sound: the position stays
        SetCurrentPos(start);
        MoveTapeHead(start);
        view_.repaint(PlayerPane::Marks);
    } else if (status == kStatusRepeating) {
        SetCurrentPos(s_.g_nRepeatStartPos);
        MoveTapeHead(s_.g_nCurPos);
    }
}

void PlayerCore::Backward(int distance) {
    const int status = s_.g_nPlayerStatus;
    int floor = 0;
    if (status == kStatusRepeating)
        floor = s_.g_nRepeatStartPos;
    else if (status != kStatusIdle && status != kStatusPlaying && status != kStatusAutoRepeat)
        return;
    // A repeat that starts at 10,000 holds the floor: from 10,800 back by 3,000 would be 7,800 and
    // becomes 10,000.
    const int position = std::max(floor, s_.g_nCurPos - distance);
    SetCurrentPos(position);
    MoveTapeHead(position);
}

void PlayerCore::Forward(int distance) {
    const int status = s_.g_nPlayerStatus;
    const int position = s_.g_nCurPos + distance;
    if (status == kStatusIdle || status == kStatusPlaying || status == kStatusAutoRepeat) {
        // Refused rather than cut short, and one more distance must remain: with a length of
        // 59,950 and a step of 3,000 the last landing point is 56,950. In a repeat the span's end
        // itself is still allowed.
        if (position > GetFileLength() - distance) return;
    } else if (status == kStatusRepeating) {
        if (position > s_.g_nRepeatEndPos) return;
    } else {
        return;
    }
    SetCurrentPos(position);
    MoveTapeHead(position);
}

void PlayerCore::GoToBlankSentence(int bBlank) {
    m_bInBlank = bBlank ? -1 : 0;
    for (const QString& tag : policy_.blankButtons()) MyEnableButton(tag, !bBlank);
}

double PlayerCore::speedRate(int index) {
    return index >= 0 && index < static_cast<int>(std::size(kSpeedRates)) ? kSpeedRates[index] : 0;
}

void PlayerCore::SetSpeed(int index) {
    if (const double rate = speedRate(index)) media_.setRate(rate);
}

void PlayerCore::SetCurrentPos(int pos) {
    s_.g_nCurPos = pos;
    m_nStartPos = pos;
    IndicateTime(pos);
    media_.setPositionMs(pos);
}

void PlayerCore::MoveTapeHead(int pos) {
    if (s_.g_nPlayerStatus == kStatusNoFile) {
        view_.tapeHeadMoved(0);
        return;
    }
    if (const auto start = wave_.pagedStart(pos, s_.g_nFileLength)) {
        SetWindowStartPos(*start);
        view_.repaint(PlayerPane::Marks);
        const int a = s_.g_nRepeatStartPos, b = s_.g_nRepeatEndPos;
        // SetWindowStartPos places the lines itself in repeats and comparing; this covers a point
        // A set during normal playing. A point at 0, or at or past the file's end, keeps its old
        // line.
        if (0 < a && a < s_.g_nFileLength) wave_.segStartLinePos = a;
        if (0 < b && b < s_.g_nFileLength) wave_.segEndLinePos = b;
        view_.segmentLinesMoved();
    }
    view_.tapeHeadMoved(pos);
}

void PlayerCore::SetWindowStartPos(int pos) {
    wave_.setStart(pos);
    view_.repaint(PlayerPane::WaveGraph);
    view_.repaint(PlayerPane::Ruler);
    view_.repaint(PlayerPane::WholeFile);
    const int status = s_.g_nPlayerStatus;
    if (status == kStatusRepeating || status == kStatusComparing || status == kStatusAutoRepeat)
        placeSegmentLines(s_.g_nRepeatStartPos, s_.g_nRepeatEndPos);
}

void PlayerCore::CountWindowWidth() {
    wave_.countSpan();
    if (const auto start = wave_.startInsideMedium(s_.g_nFileLength)) SetWindowStartPos(*start);
}

void PlayerCore::FitWindowToMedium() {
    CountWindowWidth();
    while (wave_.m_nWindowLen > 2 * s_.g_nFileLength && wave_.m_nZoomRatio > 1) {
        // Halves round to the even number, so a ratio of 5 becomes 2 and then 1, where the loop
        // ends at the latest. The window length must be counted again before the next test.
        wave_.m_nZoomRatio = cvn::roundHalfEven(wave_.m_nZoomRatio / 2.0);
        CountWindowWidth();
    }
    SetWindowStartPos(0);
}

// --- Timers ------------------------------------------------------------------

void PlayerCore::timerPosition_Timer() {
    // The clamp below keeps the span's end within reach: with a span of 10,000 to 12,000 a report
    // of 12,030 becomes 12,000 and still counts as the end. Its upper bound is at least the start,
    // since std::clamp needs ordered bounds.
    s_.g_nCurPos = std::min(GetPosition(), s_.g_nFileLength);
    // Right after the player jumps back to the span's start, the position it reports
    // can still lag behind (by the sound device's buffer): a repeat shows only its span.
    if (s_.g_nPlayerStatus == kStatusRepeating || s_.g_nPlayerStatus == kStatusAutoRepeat)
        s_.g_nCurPos = std::clamp(s_.g_nCurPos, s_.g_nRepeatStartPos,
                                  std::max(s_.g_nRepeatStartPos, s_.g_nRepeatEndPos));
    if (s_.g_nPlayerStatus != kStatusPreview) {
        MoveTapeHead(s_.g_nCurPos);
        IndicateTime(s_.g_nCurPos);
    }
    switch (s_.g_nPlayerStatus) {
        case kStatusPlaying:
            positionTickPlaying();
            break;
        case kStatusRepeating:
            positionTickRepeating();
            break;
        case kStatusComparing:
            // The compare window watches its own segments while it is open.
            break;
        case kStatusAutoRepeat:
            positionTickAutoRepeat();
            break;
        case kStatusPreview:
            if (s_.g_nCurPos >= s_.g_nPreviewEndPos || s_.g_nCurPos >= s_.g_nFileLength)
                EndPreview(s_.g_nPreviewReturnPos);
            break;
        default:
            break;
    }
}

void PlayerCore::endNormalPlay() {
    StopPlay();
    SetABRepeatStatus(0);
    view_.showItem(PlayerItem::SegStartLine, false);
    view_.showItem(PlayerItem::SegEndLine, false);
    // Idle shows the position it finds, so the policy's end position is set after it.
    SetStatus(kStatusIdle);
    SetCurrentPos(policy_.endOfPlayPosition(*this));
}

void PlayerCore::endedShort(int decodedMs) {
    // Only what the player could decode can be played, shown or split into sentences.
    s_.g_nFileLength = std::max(0, decodedMs);
    view_.mediumShortened();
    view_.message(QString::fromUtf8("这个文件不完整（可能没有下载完，或者已经损坏），只能播放前面的 ") +
                  vtrmain::FormatTimeMmSs(s_.g_nFileLength) + QString::fromUtf8("。"));
    view_.repaint(PlayerPane::WholeFile);
    view_.repaint(PlayerPane::Marks);
}

void PlayerCore::followDecodedLength(int decodedMs) {
    // An intact sound decodes to its stated length give or take the encoder's delay
    // and a frame; a second less is a file that ends early.
    constexpr int kClearlyShortMs = 1000;
    // The last 400 ms are not played, as the windows take them off a stated length.
    constexpr int kUnplayedTailMs = 400;
    if (s_.g_nFileType != kTypeMp3 && s_.g_nFileType != kTypeWav) return;
    // With 60,000 stated, 30,000 decoded leaves 29,600 usable and shortens the file. 59,800 leaves
    // 59,400, which is within the second allowed, and the length stays. A decoded length of 0 or
    // less changes nothing.
    const int usable = std::max(0, decodedMs - kUnplayedTailMs);
    if (decodedMs <= 0 || usable + kClearlyShortMs >= s_.g_nFileLength) return;
    endedShort(usable);
}

void PlayerCore::followSentence(int n) {
    // Unlike SetCurSentenceEx this does not seek: the sound is already in the sentence and a seek
    // would interrupt it.
    makeCurrent(n);
    view_.repaint(PlayerPane::Marks);
}

void PlayerCore::positionTickPlaying() {
    if (m_bPlayOneSentence) {
        const int end = GetSentenceEndPos(s_.g_nCurSentenceNo);
        if (s_.g_nCurPos < end) return;
        // Stop sets no position of its own here, so the exact sentence end is set after it; the
        // position read may lie a little past it.
        m_bPlayOneSentence = 0;
        btStop_Click();
        SetCurrentPos(end);
        MoveTapeHead(end);
        return;
    }
    // The mark is used once. A medium that ended at 45,000 of a stated 60,000 becomes a file of
    // 45,000, and playing ends there.
    if (std::exchange(reachedMediumEnd_, false) && s_.g_nCurPos < s_.g_nFileLength) {
        endedShort(s_.g_nCurPos);
        return endNormalPlay();
    }
    if (s_.g_nCurPos >= s_.g_nFileLength) return endNormalPlay();
    int n = GetSentenceNoFromCertainPos(s_.g_nCurPos);
    if (n < 0) {
        if (m_bInBlank) return;
        if (!s_.g_bSkipBlank) return GoToBlankSentence(-1);
        // Counted from the current sentence, not from the position. With no sentence with sound
        // left, the rest of the medium is skipped and playing ends.
        n = FindNextSndSentence(s_.g_nCurSentenceNo);
        if (n < 0) return endNormalPlay();
        makeCurrent(n);
        // Lands 50 ms inside: with a start of 20,000 a report slightly before 20,050 is still in
        // the sentence and not back in the gap.
        const int landing = GetSentenceStartPos(n) + 50;
        SetCurrentPos(landing);
        MoveTapeHead(landing);
        view_.repaint(PlayerPane::Marks);
        return;
    }
    if (m_bInBlank) GoToBlankSentence(0);
    if (n != s_.g_nCurSentenceNo) followSentence(n);
}

void PlayerCore::positionTickRepeating() {
    if (s_.g_nCurPos >= s_.g_nRepeatEndPos) {
        SetCurrentPos(s_.g_nRepeatStartPos);
        if (policy_.loopAlsoPlays()) ToPlay();
        return;
    }
    if (m_bRepeatingSentence) return;  // the margins of the video's sentence repeat belong to no sentence
    const int n = GetSentenceNoFromCertainPos(s_.g_nCurPos);
    if (n >= 0) {
        if (m_bInBlank) GoToBlankSentence(0);
        if (n != s_.g_nCurSentenceNo) followSentence(n);
    } else if (!m_bInBlank) {
        GoToBlankSentence(-1);
    }
}

void PlayerCore::positionTickAutoRepeat() {
    // Ticks can still come during the pause; one that finds the position at the end must not count
    // another play.
    if (m_bInAutoRepeatGap) return;
    if (s_.g_nCurPos < s_.g_nRepeatEndPos) return;
    ++s_.g_nAutoRepeatCount;
    // With g_nAutoRepeatTimes 3 the first two ends start the span again and the third begins the
    // pause; with 1 or less the first end does.
    if (s_.g_nAutoRepeatCount < s_.g_nAutoRepeatTimes) {
        SetCurrentPos(s_.g_nRepeatStartPos);
        ToPlay();
        return;
    }
    startAutoRepeatPause();
}

void PlayerCore::startAutoRepeatPause() {
    StopPlay();
    m_nAutoRepeatGapElapsed = 0;
    // The status stays kStatusAutoRepeat through the pause; this flag is what tells the two apart
    // for the ticks and btPause_Click.
    m_bInAutoRepeatGap = -1;
    view_.showItem(PlayerItem::ReadHint, true);
    const bool prevNext = policy_.pauseKeepsPrevNext();
    MyEnableButton("btPrev", prevNext);
    MyEnableButton("btNext", prevNext);
    EnableWaveWindow(false);
    SetCurSentenceBreakGap();
    timerAutoRepeatBreak->setEnabled(true);
}

void PlayerCore::leaveAutoRepeatPause() {
    if (m_bInAutoRepeatGap) view_.showItem(PlayerItem::ReadHint, false);
    m_bInAutoRepeatGap = 0;
    m_nAutoRepeatGapElapsed = 0;
    timerAutoRepeatBreak->setEnabled(false);
}

void PlayerCore::timerAutoRepeatBreak_Timer() {
    if (s_.g_nPlayerStatus == kStatusAutoRepeat && m_bInAutoRepeatGap) {
        // Time passes in steps of 50 ms: a gap of 1,220 ends on the 25th tick, at 1,250, and a gap
        // of 0 on the first.
        m_nAutoRepeatGapElapsed += timerAutoRepeatBreak->interval();
        if (m_nAutoRepeatGapElapsed < m_nAutoRepeatGapLen) return;
        EnableWaveWindow(true);
        MyEnableButton("btPlaySentence", true);
        timerAutoRepeatBreak->setEnabled(false);
        const int next = FindNextSndSentence(s_.g_nCurSentenceNo);
        if (next < 0) {
            btStop_Click();
        } else {
            SetCurSentenceEx(next);
            btAutoRepeat_Click();
        }
        // btAutoRepeat_Click sets the automatic-repeat status again, which does not leave the
        // pause, so the hint and flag are cleared here.
        view_.showItem(PlayerItem::ReadHint, false);
        m_bInAutoRepeatGap = 0;
    } else {
        leaveAutoRepeatPause();
    }
    if (policy_.pauseEndEnablesPrevNext()) {
        MyEnableButton("btPrev", true);
        MyEnableButton("btNext", true);
    }
}

void PlayerCore::timerPlay_Timer() {
    const int status = s_.g_nPlayerStatus;
    // In other statuses the timer keeps running and does nothing. Once the player is seen in a
    // state other than stopped the timer goes off, until btAutoRepeat_Click sets it going again.
    if (status != kStatusAutoRepeat && !(status == kStatusPlaying && m_bAutoNext)) return;
    if (media_.playState() == PlayState::Stopped)
        media_.play();
    else
        timerPlay->setEnabled(false);
}

void PlayerCore::startNoWaveHint() {
    m_nNoWaveHintTicks = 0;
    timerNoWaveHint->setEnabled(true);
    view_.repaint(PlayerPane::WaveGraph);
}

void PlayerCore::timerNoWaveHint_Timer() {
    ++m_nNoWaveHintTicks;
    // Six ticks of one second: the graph is repainted as the hint starts and again about 6 s
    // later, when the timer is off.
    if (m_nNoWaveHintTicks < 6) return;
    timerNoWaveHint->setEnabled(false);
    view_.repaint(PlayerPane::WaveGraph);
}

void PlayerCore::timerbtPrev_Timer() {
    ++m_nPrevPressTicks;
    // 81 ticks of 10 ms, about 0.8 s, is the time for a second press. The count of 0 then makes
    // btPrev_Click treat the next press as a first one.
    if (m_nPrevPressTicks <= 80) return;
    timerbtPrev->setEnabled(false);
    m_nPrevPressTicks = 0;
}

// --- Transport commands ------------------------------------------------------

void PlayerCore::btPlay_Click() {
    if (s_.g_nPlayerStatus == kStatusRepeating) btStop_Click();
    m_bAutoNext = -1;
    NormallyPlayFile(-1);
    SetStatus(kStatusPlaying);
}

void PlayerCore::btPause_Click() {
    if (s_.g_nPlayerStatus == kStatusAutoRepeat && m_bInAutoRepeatGap) {
        // The pause between sentences is held and released; its count stays.
        if (!m_bPaused) {
            for (const char* tag : {"btPrev", "btNext", "btStop"}) MyEnableButton(tag, false);
            m_bPaused = -1;
            timerAutoRepeatBreak->setEnabled(false);
        } else {
            m_bPaused = 0;
            timerAutoRepeatBreak->setEnabled(true);
            for (const char* tag : {"btStop", "btPrev", "btNext"}) MyEnableButton(tag, true);
        }
        return;
    }
    if (!m_bPaused) {
        EnableWaveWindow(false);
        MyEnableButton("btPrev", false);
        MyEnableButton("btNext", false);
        m_bPaused = -1;
        // Pausing leaves the status code as it is and changes its text, which is kept here to be
        // put back on resuming.
        m_szStatusBeforePause = view_.label(PlayerLabel::Status);
        IndicateStatus(policy_.pauseText());
        DisableAllButtons();
        ToPause();
    } else {
        EnableWaveWindow(true);
        ToContinue();
        MyEnableButton("btPrev", true);
        MyEnableButton("btNext", true);
        m_bPaused = 0;
        IndicateStatus(m_szStatusBeforePause);
        RestoreAllButtons();
    }
}

void PlayerCore::btStop_Click() {
    m_bPaused = 0;
    m_bRepeatingSentence = 0;
    // Stop goes back one stage: comparing returns to the repeat, a repeat ends as StopRepeat
    // decides, playing and automatic repeat become idle. In preview, in idle and without a file
    // just the flags above are cleared.
    switch (s_.g_nPlayerStatus) {
        case kStatusPlaying:
            m_bRepeatByButton = 0;
            SetStatus(kStatusIdle);
            StopPlay();
            timerPosition->setEnabled(false);
            break;
        case kStatusRepeating:
            StopRepeat();
            break;
        case kStatusComparing:
            m_bRepeatByButton = 0;
            // Comes before PlaySegment, which loops the span in this status and would otherwise
            // play it once.
            SetStatus(kStatusRepeating);
            s_.g_nCurPos = s_.g_nRepeatStartPos;
            PlaySegment(s_.g_nRepeatStartPos, s_.g_nRepeatEndPos);
            break;
        case kStatusAutoRepeat:
            m_bRepeatByButton = 0;
            StopPlay();
            SetStatus(kStatusIdle);
            break;
        default:
            break;
    }
}

void PlayerCore::StopRepeat() {
    view_.setLabel(PlayerLabel::RepeatStatus, QString());
    StopPlay();
    timerPosition->setEnabled(false);
    // The flag tells how this repeat began; a later repeat started otherwise
    // (A-B, the waveform) must not find it still set.
    const bool byButton = m_bRepeatByButton != 0;
    m_bRepeatByButton = 0;
    // Idle after the button or with a stop mode other than 0; otherwise playing goes on from where
    // the repeat stood.
    if (byButton || s_.g_nStopMode != 0) {
        SetCurrentPos(s_.g_nCurPos);
        SetStatus(kStatusIdle);
    } else {
        // Clears the loop before the player goes on; with the loop still set, playing would jump
        // back at the span's end.
        SetStatus(kStatusPlaying);
        SetCurrentPos(s_.g_nCurPos);
        ToPlay();
        timerPosition->setEnabled(true);
    }
}

void PlayerCore::stepTo(int target, StepInRepeat inRepeat) {
    switch (s_.g_nPlayerStatus) {
        case kStatusIdle:
            SetCurSentenceEx(target);
            break;
        case kStatusPlaying:
            btStop_Click();
            SetCurSentenceEx(target);
            // m_bAutoNext is 0 after btPlaySentence_click, and then the step ends idle at the
            // target.
            if (m_bAutoNext) btPlay_Click();
            break;
        case kStatusRepeating:
            StopPlay();
            if (inRepeat == StepInRepeat::Idle) SetStatus(kStatusIdle);
            SetCurSentenceEx(target);
            if (inRepeat == StepInRepeat::RepeatSentence)
                btRepeatSentence_Click();
            else if (inRepeat == StepInRepeat::AutoRepeat)
                btAutoRepeat_Click();
            break;
        case kStatusAutoRepeat:
            // Stopping first also abandons a pause between sentences, so the target starts with a
            // new count and no hint left over.
            btStop_Click();
            SetCurSentenceEx(target);
            btAutoRepeat_Click();
            break;
        default:
            break;
    }
}

void PlayerCore::btNext_Click() {
    const SentenceStep step = policy_.nextStep(*this);
    // A message or a beep from the policy means there is no step; the message wins if both are
    // set.
    if (!step.message.isEmpty()) return view_.message(step.message);
    if (step.beep) return view_.beep();
    stepTo(step.target, policy_.nextInRepeat());
}

void PlayerCore::btPrev_Click() {
    const SentenceStep step = policy_.prevStep(*this);
    if (!step.message.isEmpty()) return view_.message(step.message);
    if (step.beep) return view_.beep();
    if (policy_.prevDoublePress() && s_.g_nPlayerStatus == kStatusPlaying) {
        // The first press returns to the head of the subtitle being played (or,
        // in a gap, goes to the one before); a second press soon after goes back one more.
        const bool inBlank = IsPosInBlank(s_.g_nCurPos) != 0;
        btStop_Click();
        // No count means the time after an earlier press is over: while sentence 7 plays, this
        // press goes to the head of 7. A press while the timer counts takes the policy's target,
        // sentence 6 for example, and plays even with m_bAutoNext 0.
        if (m_nPrevPressTicks == 0) {
            SetCurSentenceEx(inBlank ? step.target : s_.g_nCurSentenceNo);
            if (m_bAutoNext) btPlay_Click();
            m_nPrevPressTicks = 0;
            timerbtPrev->setEnabled(true);
        } else {
            SetCurSentenceEx(step.target);
            btPlay_Click();
            m_nPrevPressTicks = 0;
            timerbtPrev->setEnabled(false);
        }
        return;
    }
    stepTo(step.target, policy_.prevInRepeat());
}

void PlayerCore::btRepeatSentence_Click() {
    if (!currentSentenceUsable()) return;
    m_bRepeatByButton = -1;
    if (s_.g_nPlayerStatus == kStatusPlaying) StopPlay();
    s_.g_nSegStartPos = GetSentenceStartPos(s_.g_nCurSentenceNo);
    s_.g_nSegLen = GetSentenceLenEx(s_.g_nCurSentenceNo);
    // The policy may give more than the sentence itself. Both ends must be in the state before
    // SetStatus, which writes them into the repeat label.
    const auto [a, b] = policy_.repeatSpan(s_.g_nSegStartPos, s_.g_nSegLen, s_.g_nFileLength);
    s_.g_nRepeatStartPos = a;
    SetCurrentPos(a);
    s_.g_nRepeatEndPos = b;
    SetStatus(kStatusRepeating);
    if (!policy_.repeatFollowsSentences()) m_bRepeatingSentence = -1;
    MoveTapeHead(s_.g_nRepeatStartPos);
    PlaySegment(s_.g_nRepeatStartPos, s_.g_nRepeatEndPos);
    m_nLastRepeatEnd = s_.g_nRepeatEndPos;
}

void PlayerCore::btAutoRepeat_Click() {
    if (!currentSentenceUsable()) return;
    s_.g_nAutoRepeatCount = 0;
    s_.g_nSegStartPos = GetSentenceStartPos(s_.g_nCurSentenceNo);
    s_.g_nSegLen = GetSentenceLenEx(s_.g_nCurSentenceNo);
    // If a repeat were still the status, PlaySegment would loop the span and the plays would not
    // be counted; hence the status first.
    SetStatus(kStatusAutoRepeat);
    s_.g_nRepeatStartPos = s_.g_nSegStartPos;
    s_.g_nRepeatEndPos = s_.g_nSegStartPos + s_.g_nSegLen;
    PlaySegment(s_.g_nRepeatStartPos, s_.g_nRepeatEndPos);
    timerPlay->setEnabled(true);
    m_nLastRepeatEnd = s_.g_nRepeatEndPos;
}

void PlayerCore::btPlaySentence_click() {
    const int status = s_.g_nPlayerStatus;
    const bool onSentence = status == kStatusIdle || status == kStatusPlaying || status == kStatusAutoRepeat;
    if (onSentence && !currentSentenceUsable()) return;
    switch (status) {
        case kStatusIdle:
            // Needed before NormallyPlayFile, which then stops at the sentence's end; SetStatus
            // goes between, because kStatusPlaying clears a stop point.
            m_bPlayOneSentence = -1;
            ToSentenceHead();
            SetStatus(kStatusPlaying);
            NormallyPlayFile(0);
            break;
        case kStatusPlaying:
        case kStatusAutoRepeat:
            SetCurrentPos(GetSentenceStartPos(s_.g_nCurSentenceNo));
            break;
        case kStatusRepeating:
            SetCurrentPos(s_.g_nRepeatStartPos);
            break;
        default:
            break;
    }
}

void PlayerCore::btABRepeatA_click() {
    auto placeA = [this](int a) {
        wave_.segStartLinePos = a;
        view_.segmentLinesMoved();
        view_.showItem(PlayerItem::SegStartLine, true);
    };
    switch (s_.g_nPlayerStatus) {
        case kStatusIdle:
            s_.g_nRepeatStartPos = s_.g_nCurPos;
            // Playing starts before the mark is made, because entering kStatusPlaying hides the
            // line and sets the A-B status back to 0.
            btPlay_Click();
            placeA(s_.g_nRepeatStartPos);
            SetABRepeatStatus(1);
            break;
        case kStatusPlaying:
            if (m_nABRepeatStatus == 2) break;
            s_.g_nRepeatStartPos = s_.g_nCurPos;
            placeA(s_.g_nRepeatStartPos);
            if (m_nABRepeatStatus == 0) SetABRepeatStatus(1);
            break;
        case kStatusRepeating: {
            // The old end becomes the new A: from a repeat of 10,000 to 15,000 playing goes on
            // with A at 15,000.
            const int a = s_.g_nRepeatEndPos;
            btStop_Click();
            s_.g_nRepeatStartPos = a;
            SetCurrentPos(a);
            MoveTapeHead(a);
            view_.showItem(PlayerItem::SegEndLine, false);
            btPlay_Click();
            SetABRepeatStatus(1);
            placeA(a);
            break;
        }
        default:
            break;
    }
}

void PlayerCore::btABRepeatB_Click() {
    if (m_nABRepeatStatus != 1) return;
    if (s_.g_nPlayerStatus != kStatusIdle && s_.g_nPlayerStatus != kStatusPlaying) return;
    // The span must be at least 100 ms: with A at 5,000 a B at 5,050 beeps and 5,100 is taken.
    if (s_.g_nCurPos < s_.g_nRepeatStartPos + 100) return view_.beep();
    StopPlay();
    // Set before SetStatus, which shows both ends, and PlaySegment, which needs the repeat status
    // to loop.
    s_.g_nRepeatEndPos = s_.g_nCurPos;
    SetStatus(kStatusRepeating);
    SetABRepeatStatus(2);
    PlaySegment(s_.g_nRepeatStartPos, s_.g_nRepeatEndPos);
}

void PlayerCore::SetABRepeatStatus(int n) {
    // 0 is no point, 1 is A set, 2 is a complete span. This enables B while playing with A set and
    // disables it otherwise; outside playing, A is left to the status table.
    m_nABRepeatStatus = n;
    if (s_.g_nPlayerStatus == kStatusPlaying) {
        if (n == 0 || n == 2) {
            MyEnableButton("btABRepeatA", true);
            MyEnableButton("btABRepeatB", false);
        } else if (n == 1) {
            MyEnableButton("btABRepeatA", true);
            MyEnableButton("btABRepeatB", true);
        }
    } else {
        MyEnableButton("btABRepeatB", false);
    }
}

void PlayerCore::ApplySentenceOffset(int offset) {
    breaks_.shift(offset, policy_.sentenceEnd(*this), s_.g_nFileLength);
    view_.repaint(PlayerPane::Marks);
    // The position stays and the sentences have moved under it, so the current one is looked up
    // again, without a seek.
    const int n = GetSentenceNoFromCertainPos(s_.g_nCurPos);
    if (n < 0) {
        GoToBlankSentence(-1);
    } else {
        makeCurrent(n);
        GoToBlankSentence(0);
    }
    view_.repaint(PlayerPane::Marks);
    m_nSubtitleOffset += offset;
}

}  // namespace player
