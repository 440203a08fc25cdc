// What is wrong with the texts of a window's labels as the learner reads them: a
// text cut by its label (narrower or lower than the text in the label's font), a
// text that runs off the window, and two shown texts lying over one another.
#pragma once

#include <QFontMetrics>
#include <QLabel>
#include <QStringList>
#include <QStyle>
#include <QTextDocumentFragment>
#include <QWidget>

#include <vector>

namespace player::test {

// The text a label shows (a rich text without its tags).
inline QString shownText(const QLabel& label) {
    return Qt::mightBeRichText(label.text()) ? QTextDocumentFragment::fromHtml(label.text()).toPlainText()
                                             : label.text();
}

// Where the text of a one-line label is drawn, in the window's coordinates.
inline QRect textRectIn(QWidget& window, const QLabel& label) {
    const QFontMetrics metrics(label.font());
    const QRect drawn = QStyle::alignedRect(
        label.layoutDirection(), label.alignment(),
        QSize(metrics.horizontalAdvance(shownText(label)), metrics.height()), label.contentsRect());
    return QRect(label.mapTo(&window, drawn.topLeft()), drawn.size());
}

// The faults of the shown, non-empty labels named (object names) in window.
inline QStringList textFaults(QWidget& window, const QStringList& names) {
    QStringList faults;
    std::vector<std::pair<QString, QRect>> texts;
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (!names.contains(label->objectName()) || !label->isVisible() || label->text().isEmpty()) continue;
        const QString name = label->objectName() + " \"" + shownText(*label) + "\"";
        const QFontMetrics metrics(label->font());
        const int needed = metrics.horizontalAdvance(shownText(*label));
        if (label->contentsRect().width() < needed || label->contentsRect().height() < metrics.height())
            faults << QString("%1 is cut: %2x%3 for a text of %4x%5")
                          .arg(name)
                          .arg(label->contentsRect().width())
                          .arg(label->contentsRect().height())
                          .arg(needed)
                          .arg(metrics.height());
        const QRect text = textRectIn(window, *label);
        // What the label shows of it: a parent narrower than the text cuts it too.
        QRect shown = text;
        for (QWidget* w = label->parentWidget(); w && w != &window; w = w->parentWidget())
            shown &= QRect(w->mapTo(&window, QPoint(0, 0)), w->size());
        if (!window.rect().contains(text) || shown != text)
            faults << QString("%1 runs off its place: its text at %2,%3 %4x%5 in a window of %6x%7")
                          .arg(name)
                          .arg(text.x())
                          .arg(text.y())
                          .arg(text.width())
                          .arg(text.height())
                          .arg(window.width())
                          .arg(window.height());
        for (const auto& [other, rect] : texts)
            if (rect.intersects(text)) faults << QString("%1 lies over %2").arg(name, other);
        texts.push_back({name, text});
    }
    return faults;
}

}  // namespace player::test
