// A window's procedures as its image buttons, link labels, page-event sinks and
// menu items reach them: registered by name as functions and found without
// regard to case, so a button's Tag reaches Tag + "_click", and a renamed
// procedure breaks the build instead of silently unbinding its button.
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class ProcedureTable : public QObject {
public:
    using Procedure = std::function<void()>;
    using Entry = std::pair<const char*, Procedure>;

    // The window's table, made (as a child of the window) on first use.
    static ProcedureTable& of(QObject* window);
    // The window's table when it has one, else null.
    static ProcedureTable* find(const QObject* window);

    // Registers the procedure of that name; a later one of the same name (a
    // deriving window's own) takes its place.
    ProcedureTable& add(const QString& name, Procedure procedure);
    ProcedureTable& add(std::initializer_list<Entry> entries);
    // Runs the procedure of that name; false when the window has none.
    bool run(const QString& name) const;
    bool has(const QString& name) const;
    // The procedure itself, to lend it on (empty when there is none).
    Procedure procedure(const QString& name) const;
    // The names of its procedures (in lower case).
    QStringList names() const;

    // The groups (image check boxes, image radio buttons) that follow the window's
    // controls: a press on a control a group holds toggles or selects it and tells
    // the window when it asked to be told.
    void addGroup(QObject* group, std::function<bool(const QObject* control)> holds);
    bool groupHolds(const QObject* control) const;

private:
    explicit ProcedureTable(QObject* window);
    struct Group {
        QPointer<QObject> group;
        std::function<bool(const QObject*)> holds;
    };
    QHash<QString, Procedure> procedures_;  // by the name in lower case
    std::vector<Group> groups_;
};

// Runs the procedure of that name of the window's table; false when it has none.
bool runWindowProcedure(const QObject* window, const QString& name);
