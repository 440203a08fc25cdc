/*
 * Turns images and labels, found by object name in a window, into check boxes, radio buttons and
 * links. Each group installs itself as event filter on its controls; a press on a box or radio
 * button updates the stored state and picture and then calls the owner's callback, while a press
 * on a link runs the action coded in its Tag. An image and its label are paired by equal Index.
 * Controls are held through QPointer, so one destroyed with its window leaves a null entry and the
 * other positions stay valid.
 */
#include "ui/skin/groups.h"

#include <algorithm>

#include <QMouseEvent>
#include <QRegularExpression>
#include <QUrl>

#include "platform/help/help.h"
#include "platform/ui/desktop.h"
#include "ui/bindings/hxcomm2013.h"
#include "ui/core/comfunctions.h"
#include "ui/core/globals.h"
#include "ui/skin/cinterface.h"
#include "ui/skin/procedure_table.h"

QString tagOf(const QObject* control) {
    return control ? control->property("Tag").toString() : QString();
}

namespace {

QString commonFolder() {
    // The root is read when a group is constructed, so it has to be set before then; a later
    // change doesn't reach an existing group.
    return vtrmain::g_szInterfaceRoot + "\\common\\";
}

// Loads a picture when the file exists; a missing file leaves the image as it was.
bool loadIfExists(SkinImage* image, const QString& suitePath) {
    // False lets the caller try another file, as showState does with the common folder.
    if (!image || !comFunctions::FileExists(suitePath)) return false;
    return image->loadPicture(comFunctions::NativePathText(suitePath));
}

bool isPress(QEvent* event, bool anyButton) {
    // The type test has to come first, because only a mouse event may be cast to QMouseEvent.
    return event->type() == QEvent::MouseButtonPress &&
           (anyButton || static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton);
}

}  // namespace

// ---- check boxes ----------------------------------------------------------

CCheckboxGroup::CCheckboxGroup() : commonDir_(commonFolder()) {}

CCheckboxGroup::~CCheckboxGroup() {
    // Images already destroyed read as null here, so the group may outlive its window's controls.
    for (const Box& box : boxes_)
        if (box.image) box.image->removeEventFilter(this);
}

void CCheckboxGroup::InitInterface(const QString& folderName) {
    // Call this before AddCheckboxes, which draws every box at once and looks for its own picture
    // under this folder.
    ownDir_ = vtrmain::g_szInterfaceRoot + "\\" + folderName + "\\";
}

void CCheckboxGroup::AddCheckboxes(QWidget* window) {
    window_ = window;
    if (!window) return;
    for (SkinImage* image : window->findChildren<SkinImage*>()) {
        // The search includes nested containers. Once 121 boxes are held, further ones get neither
        // an entry nor the filter, so this group doesn't react to them.
        if (image->objectName() != "ImgCheckbox" || static_cast<int>(boxes_.size()) >= kMaxBoxes) continue;
        boxes_.push_back({image, 0});
        image->installEventFilter(this);
        // The entry has to be stored first, since showState works by position: after the third box
        // is added, it draws position 2.
        showState(static_cast<int>(boxes_.size()) - 1);
    }
    // The procedure table gets a membership test rather than a list, so boxes added later are
    // covered too. A group without boxes registers nothing.
    if (!boxes_.empty())
        ProcedureTable::of(window).addGroup(this, [this](const QObject* c) { return holds(c); });
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->objectName() == "lbCheckbox") label->installEventFilter(this);
}

bool CCheckboxGroup::holds(const QObject* control) const {
    return std::any_of(boxes_.begin(), boxes_.end(),
                       [control](const Box& box) { return box.image.data() == control; });
}

int CCheckboxGroup::find(const QString& tag) const {
    // The first match wins, and a destroyed image is skipped, so its Tag counts as absent.
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        if (boxes_[i].image && boxes_[i].image->tag() == tag) return static_cast<int>(i);
    return -1;
}

void CCheckboxGroup::showState(int position) {
    Box& box = boxes_[position];
    if (!box.image) return;
    const bool ticked = box.state != 0;
    box.image->setSelected(ticked);
    // A ticked box with Tag "save" tries save-s.bmp in the window's folder, then checkbox-s.gif in
    // common. If neither exists the old picture stays, though the selected flag has already
    // changed.
    const QString own = ownDir_ + box.image->tag() + (ticked ? "-s.bmp" : ".bmp");
    if (!loadIfExists(box.image, own))
        loadIfExists(box.image, commonDir_ + (ticked ? "checkbox-s.gif" : "checkbox.gif"));
}

void CCheckboxGroup::SelectButton(const QString& tag, bool ticked) {
    int position = find(tag);
    if (position < 0) position = 0;  // an absent Tag acts on the first box
    // Catches the fallback to position 0 when the group holds no boxes.
    if (position >= static_cast<int>(boxes_.size())) return;
    boxes_[position].state = ticked ? -1 : 0;
    showState(position);
}

// Unlike SelectButton, an absent Tag changes nothing here. The 0 it returns is the same value as
// for a box that has just been cleared.
int CCheckboxGroup::ChangeSelection(const QString& tag) {
    const int position = find(tag);
    if (position < 0) return 0;
    boxes_[position].state = boxes_[position].state ? 0 : -1;
    showState(position);
    return boxes_[position].state;
}

bool CCheckboxGroup::IsSelected(const QString& tag) const {
    const int position = find(tag);
    return position >= 0 && boxes_[position].state != 0;
}

QLabel* CCheckboxGroup::GetLabel(const QString& tag) const {
    if (!window_) return nullptr;
    const int position = find(tag);
    // An absent Tag falls back to Index 0, so a caller that must not touch another box's label has
    // to check first that the box exists.
    const int index = position >= 0 && boxes_[position].image ? boxes_[position].image->index() : 0;
    for (QLabel* label : window_->findChildren<QLabel*>())
        if (label->objectName() == "lbCheckbox" && label->property("Index").toInt() == index) return label;
    return nullptr;
}

SkinImage* CCheckboxGroup::GetButton(const QString& tag) const {
    const int position = find(tag);
    return position < 0 ? nullptr : boxes_[position].image.data();
}

void CCheckboxGroup::EnableButton(const QString& tag, bool enabled) {
    const int position = find(tag);
    if (position < 0 || !boxes_[position].image) return;
    SkinImage* image = boxes_[position].image;
    image->setEnabled(enabled);
    const bool ticked = boxes_[position].state != 0;
    // The state is kept while the box is disabled; only the picture differs. A ticked box shows
    // checkbox-ds.gif when disabled and checkbox-s.gif again when enabled.
    const char* picture = enabled ? (ticked ? "checkbox-s.gif" : "checkbox.gif")
                                  : (ticked ? "checkbox-ds.gif" : "checkbox-d.gif");
    loadIfExists(image, commonDir_ + picture);
    if (QLabel* label = GetLabel(tag)) label->setEnabled(enabled);
}

void CCheckboxGroup::HideButton(const QString& tag) {
    // This check keeps an absent Tag from hiding the label with Index 0, which GetLabel would
    // return.
    if (SkinImage* image = GetButton(tag)) {
        image->hide();
        if (QLabel* label = GetLabel(tag)) label->hide();
    }
}

void CCheckboxGroup::ShowButton(const QString& tag) {
    if (SkinImage* image = GetButton(tag)) {
        image->show();
        if (QLabel* label = GetLabel(tag)) label->show();
    }
}

bool CCheckboxGroup::eventFilter(QObject* watched, QEvent* event) {
    if (!isPress(event, anyButton_)) return false;
    QString tag;
    if (auto* image = qobject_cast<SkinImage*>(watched)) {
        tag = image->tag();
    } else if (auto* label = qobject_cast<QLabel*>(watched)) {
        // A label has no entry of its own, so its press is translated to the Tag of the box with
        // the same Index and then handled like a press on the image.
        for (const Box& box : boxes_)
            if (box.image && box.image->index() == label->property("Index").toInt()) tag = box.image->tag();
    }
    const int position = find(tag);
    // A disabled box lets the event pass on, even when the press came through its label.
    if (position < 0 || !boxes_[position].image || !boxes_[position].image->isEnabled()) return false;
    // Toggling comes before the callback, so a handler that calls IsSelected sees the new state.
    // SelectButton and ChangeSelection called from code don't raise the callback.
    const int state = ChangeSelection(tag);
    if (onChanged_) onChanged_(tag, state);
    return true;
}

// ---- radio buttons --------------------------------------------------------

CRadioGroup::CRadioGroup() : commonDir_(commonFolder()) {}

CRadioGroup::~CRadioGroup() {
    for (const auto& image : images_)
        if (image) image->removeEventFilter(this);
}

// Can be used alone for a single image, but label lookups then return null, because only
// AddRadioButtons sets the window and the label name.
void CRadioGroup::AddRadioButton(SkinImage* image) {
    if (!image || static_cast<int>(images_.size()) >= kMaxButtons) return;
    images_.push_back(image);
    image->installEventFilter(this);
    setPicture(image, false);
}

void CRadioGroup::AddRadioButtons(QWidget* window, const QString& groupName) {
    window_ = window;
    // The first three characters are replaced: "ImgSize" pairs with labels named "lbSize".
    labelName_ = "lb" + groupName.mid(3);
    if (!window) return;
    for (SkinImage* image : window->findChildren<SkinImage*>())
        if (image->objectName() == groupName) AddRadioButton(image);
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->objectName() == labelName_) label->installEventFilter(this);
    if (!images_.empty())
        ProcedureTable::of(window).addGroup(this, [this](const QObject* c) { return holds(c); });
}

bool CRadioGroup::holds(const QObject* control) const {
    return std::any_of(images_.begin(), images_.end(),
                       [control](const auto& image) { return image.data() == control; });
}

void CRadioGroup::InitInterface(const QString& folderName) {
    ownDir_ = vtrmain::g_szInterfaceRoot + "\\" + folderName + "\\";
}

void CRadioGroup::setPicture(SkinImage* image, bool selected) {
    if (!image) return;
    image->setSelected(selected);
    loadIfExists(image, commonDir_ + (selected ? "radio-s.gif" : "radio.gif"));
}

void CRadioGroup::selectPosition(int position) {
    // Position -1 or one past the end leaves the selection as it is, and choosing the selected
    // button again reloads nothing.
    if (position < 0 || position >= static_cast<int>(images_.size()) || position == selected_) return;
    // The old button is cleared before selected_ moves on, which keeps at most one button
    // selected. Its image may be gone by now; setPicture accepts null.
    if (selected_ >= 0) setPicture(images_[selected_], false);
    selected_ = position;
    setPicture(images_[selected_], true);
}

void CRadioGroup::SelectButton(const QString& tag) {
    // An absent Tag selects the first button, since position starts at 0.
    int position = 0;
    for (std::size_t i = 0; i < images_.size(); ++i)
        if (images_[i] && images_[i]->tag() == tag) {
            position = static_cast<int>(i);
            break;
        }
    selectPosition(position);
}

void CRadioGroup::SelectButtonByIdx(int controlIndex) {
    // An unknown index gives -1, which selectPosition ignores, so here the selection stays, unlike
    // with an unknown Tag.
    selectPosition(GetInternalIdx(controlIndex));
}

void CRadioGroup::SelectButtonByImg(SkinImage* image) {
    // An image that isn't in the group selects the first button.
    int position = 0;
    for (std::size_t i = 0; i < images_.size(); ++i)
        if (images_[i] == image) position = static_cast<int>(i);
    selectPosition(position);
}

int CRadioGroup::GetSelectedIdx() const {
    // This is the image's own Index, not its position in the list: if the second image has Index
    // 5, the result is 5. A destroyed image gives -1.
    return selected_ >= 0 && images_[selected_] ? images_[selected_]->index() : -1;
}

int CRadioGroup::GetInternalIdx(int controlIndex) const {
    for (std::size_t i = 0; i < images_.size(); ++i)
        if (images_[i] && images_[i]->index() == controlIndex) return static_cast<int>(i);
    return -1;
}

bool CRadioGroup::IsSelected(const QString& tag) const {
    // Testing selected_ first keeps an empty Tag from matching the empty string that
    // GetSelectedTag returns when nothing is selected.
    return selected_ >= 0 && GetSelectedTag() == tag;
}

bool CRadioGroup::IsSelectedByImg(const SkinImage* image) const {
    return selected_ >= 0 && images_[selected_] == image;
}

QString CRadioGroup::GetSelectedTag() const {
    return selected_ >= 0 && images_[selected_] ? images_[selected_]->tag() : QString();
}

SkinImage* CRadioGroup::GetButton(const QString& tag) const {
    for (const auto& image : images_)
        if (image && image->tag() == tag) return image;
    return nullptr;
}

void CRadioGroup::EnableButton(const QString& tag, bool enabled) {
    SkinImage* image = GetButton(tag);
    if (!image) return;
    image->setEnabled(enabled);
    // Selection survives disabling, so a selected button changes between radio-s.gif and
    // radio-ds.gif.
    const bool selected = IsSelectedByImg(image);
    const char* picture =
        enabled ? (selected ? "radio-s.gif" : "radio.gif") : (selected ? "radio-ds.gif" : "radio-d.gif");
    loadIfExists(image, commonDir_ + picture);
    if (QLabel* label = labelFor(image)) label->setEnabled(enabled);
}

QLabel* CRadioGroup::labelFor(const SkinImage* image) const {
    if (!window_ || !image) return nullptr;
    for (QLabel* label : window_->findChildren<QLabel*>())
        if (label->objectName() == labelName_ && label->property("Index").toInt() == image->index())
            return label;
    return nullptr;
}

QLabel* CRadioGroup::GetLabel(const QString& tag) const {
    SkinImage* image = GetButton(tag);
    // An absent Tag yields the first button's label. HideButton and ShowButton go through labelFor
    // with the image they found, so this fallback doesn't affect them.
    if (!image && !images_.empty()) image = images_.front();
    return labelFor(image);
}

void CRadioGroup::HideButton(const QString& tag) {
    if (SkinImage* image = GetButton(tag)) {
        image->hide();
        if (QLabel* label = labelFor(image)) label->hide();
    }
}

void CRadioGroup::ShowButton(const QString& tag) {
    if (SkinImage* image = GetButton(tag)) {
        image->show();
        if (QLabel* label = labelFor(image)) label->show();
    }
}

void CRadioGroup::HideAll() {
    // Going through HideButton takes each button's label along with its image.
    for (const auto& image : images_)
        if (image) HideButton(image->tag());
}

void CRadioGroup::ShowAll() {
    for (const auto& image : images_)
        if (image) ShowButton(image->tag());
}

void CRadioGroup::ClearSelection() {
    // The picture is reset while selected_ still names the button. The callback isn't called, and
    // afterwards GetSelectedIdx returns -1.
    if (selected_ >= 0) setPicture(images_[selected_], false);
    selected_ = -1;
}

bool CRadioGroup::eventFilter(QObject* watched, QEvent* event) {
    if (!isPress(event, anyButton_)) return false;
    SkinImage* image = qobject_cast<SkinImage*>(watched);
    if (!image)
        if (auto* label = qobject_cast<QLabel*>(watched))
            for (const auto& candidate : images_)
                if (candidate && candidate->index() == label->property("Index").toInt()) image = candidate;
    if (!image || !image->isEnabled()) return false;
    // Selection comes before the callback, so a handler can read GetSelectedTag. The callback also
    // runs when the pressed button was already selected.
    SelectButtonByImg(image);
    if (onSelected_) onSelected_(image->tag());
    return true;
}

// ---- link labels ----------------------------------------------------------

QLabel* makeLinkLabel(const QString& text, const QString& tag, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // AddLinkLabels picks up labels by this name, so the label has to exist under the window
    // before that call.
    label->setObjectName("lbLink");
    label->setProperty("Tag", tag);
    label->setCursor(Qt::PointingHandCursor);
    // Without tracking, Qt sends mouse moves only while a button is held, and the group uses moves
    // to start the hover look.
    label->setMouseTracking(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    label->setPalette(palette);
    return label;
}

CLinkGroup::~CLinkGroup() {
    for (const auto& label : labels_)
        if (label) label->removeEventFilter(this);
}

void CLinkGroup::AddLinkLabels(QWidget* window) {
    window_ = window;
    if (!window) return;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->objectName() != "lbLink" || static_cast<int>(labels_.size()) >= kMaxLinks) continue;
        labels_.push_back(label);
        label->installEventFilter(this);
        // Each label overwrites this, so the last one found sets the normal colour for the whole
        // group.
        normal_ = label->palette().color(QPalette::WindowText);
    }
    // Resets to the underline style, so init has to come after this call for its style and normal
    // colour to last.
    hoverStyle_ = 0;
}

// Stores the values without repainting; labels take the new colours at their next hover, release
// or EnableLabel call.
void CLinkGroup::init(const QColor& hover, const QColor& disabled, const QColor& normal, int hoverStyle) {
    hover_ = hover;
    disabled_ = disabled;
    normal_ = normal;
    hoverStyle_ = hoverStyle;
}

void CLinkGroup::normalLook(QLabel* label) {
    if (!label) return;
    // Style 0 marks hovering by an underline and any other value by colour, so only the attribute
    // that ButtonEnter changed is put back.
    if (hoverStyle_ == 0) {
        QFont font = label->font();
        font.setUnderline(false);
        label->setFont(font);
    } else {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, normal_);
        label->setPalette(palette);
    }
}

void CLinkGroup::ButtonEnter(QLabel* label) {
    // Mouse moves arrive repeatedly over one label; this stops each of them from setting the font
    // or palette again.
    if (!label || label == hovered_) return;
    // Restores the previous link first, in case its Leave event hasn't arrived, so two links don't
    // look hovered together.
    ClearCurLink();
    hovered_ = label;
    if (hoverStyle_ == 0) {
        QFont font = label->font();
        font.setUnderline(true);
        label->setFont(font);
    } else {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, hover_);
        label->setPalette(palette);
    }
}

void CLinkGroup::ButtonDown(QLabel* label) {
    if (!label) return;
    // The look is restored before the action, which may open another window or run any procedure
    // of this one.
    normalLook(label);
    act(tagOf(label));
}

void CLinkGroup::ButtonUp(QLabel* label) {
    normalLook(label);
}

void CLinkGroup::ClearCurLink() {
    QLabel* label = hovered_;
    hovered_ = nullptr;
    normalLook(label);
}

QLabel* CLinkGroup::GetLabel(const QString& tag) const {
    for (const auto& label : labels_)
        if (label && tagOf(label) == tag) return label;
    return nullptr;
}

void CLinkGroup::HideLabel(const QString& tag) {
    if (QLabel* label = GetLabel(tag)) label->hide();
}

void CLinkGroup::ShowLabel(const QString& tag) {
    if (QLabel* label = GetLabel(tag)) label->show();
}

void CLinkGroup::EnableLabel(const QString& tag, bool enabled) {
    QLabel* label = GetLabel(tag);
    if (!label) return;
    label->setEnabled(enabled);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, enabled ? normal_ : disabled_);
    // The call above sets the colour for all palette groups, so the disabled one has to be set
    // after it or it would be overwritten.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, disabled_);
    label->setPalette(palette);
}

QString CLinkGroup::actionOf(const QString& tag) {
    // "web-" is returned as "web". A Tag that starts with none of these prefixes gives an empty
    // action, and pressing that link does nothing.
    for (const char* prefix : {"web-", "help-", "mail-", "sub-"})
        if (tag.startsWith(QLatin1String(prefix))) return QString(prefix).chopped(1);
    return {};
}

void CLinkGroup::act(const QString& tag) {
    const QString action = actionOf(tag);
    // Skips the action and its hyphen: "help-setup" leaves "setup", and any further hyphens stay
    // in the argument.
    const QString argument = tag.mid(action.size() + 1);
    if (action == "web") {
        comFunctions::OpenWithExplorer(argument);
    } else if (action == "help") {
        // "help-setup" refers to ::htmlsrc/setup.htm inside the help file, while "help-" alone
        // opens the file itself. The platform viewer is used only when vcHtmlHelp returns false.
        const QString reference =
            argument.isEmpty() ? helpFile_ : helpFile_ + "::htmlsrc/" + argument + ".htm";
        if (!bindings::hxcomm::vcHtmlHelp(reference)) platform::help::showHelp(reference);
    } else if (action == "mail") {
        // The address goes to the desktop's mail program as one mailto: argument.
        const QString address = argument.trimmed();
        // An address with inner spaces, quotes, angle brackets, ? or & is dropped, not escaped, so
        // a Tag can't add mail fields such as a subject.
        if (!address.isEmpty() && !address.contains(QRegularExpression("[\\s?&<>\"]")))
            platform::ui::openUrl(QUrl("mailto:" + address));
    } else if (action == "sub") {
        // "sub-Save" runs the procedure Save_click of the window last given to AddLinkLabels.
        runWindowProcedure(window_, argument + "_click");
    }
}

bool CLinkGroup::eventFilter(QObject* watched, QEvent* event) {
    auto* label = qobject_cast<QLabel*>(watched);
    if (!label) return false;
    switch (event->type()) {
        case QEvent::Enter:
        case QEvent::MouseMove:
            ButtonEnter(label);
            break;
        case QEvent::Leave:
            // A late Leave from an earlier link mustn't clear the one hovered now.
            if (label == hovered_) ClearCurLink();
            break;
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && label->isEnabled()) {
                ButtonDown(label);
                // Only a left press on an enabled link is consumed; all other events still reach
                // the label.
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            ButtonUp(label);
            break;
        default:
            break;
    }
    return false;
}
