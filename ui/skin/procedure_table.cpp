/*
 * A window's procedures and groups live in a child object of that window, so the window owns the
 * table and finding it means searching the window's children. Names are turned to lower case on
 * registration and again on lookup, which makes "Play_Click" and "play_click" one entry. Groups
 * are kept apart from the procedures and held weakly.
 */
#include "ui/skin/procedure_table.h"

#include <algorithm>

namespace {
constexpr const char* kTableName = "cvnProcedureTable";
}  // namespace

ProcedureTable::ProcedureTable(QObject* window) : QObject(window) {
    setObjectName(kTableName);
}

ProcedureTable& ProcedureTable::of(QObject* window) {
    if (ProcedureTable* table = find(window)) return *table;
    return *new ProcedureTable(window);
}

ProcedureTable* ProcedureTable::find(const QObject* window) {
    if (!window) return nullptr;
    // The class has no Q_OBJECT macro, so qobject_cast cannot pick it out and dynamic_cast does
    // the check.
    for (QObject* child : window->children())
        if (auto* table = dynamic_cast<ProcedureTable*>(child)) return table;
    return nullptr;
}

ProcedureTable& ProcedureTable::add(const QString& name, Procedure procedure) {
    // An empty function is ignored and an earlier entry stays; run() relies on this, since calling
    // an empty std::function throws.
    if (procedure) procedures_.insert(name.toLower(), std::move(procedure));
    return *this;
}

ProcedureTable& ProcedureTable::add(std::initializer_list<Entry> entries) {
    for (const Entry& entry : entries) add(QString::fromLatin1(entry.first), entry.second);
    return *this;
}

bool ProcedureTable::run(const QString& name) const {
    const auto found = procedures_.constFind(name.toLower());
    if (found == procedures_.constEnd()) return false;
    // A copy: the procedure may close the window and with it this table.
    const Procedure procedure = *found;
    procedure();
    return true;
}

bool ProcedureTable::has(const QString& name) const {
    return procedures_.contains(name.toLower());
}

ProcedureTable::Procedure ProcedureTable::procedure(const QString& name) const {
    const auto found = procedures_.constFind(name.toLower());
    return found == procedures_.constEnd() ? Procedure() : *found;
}

QStringList ProcedureTable::names() const {
    return procedures_.keys();
}

void ProcedureTable::addGroup(QObject* group, std::function<bool(const QObject*)> holds) {
    // Destroyed groups are dropped, and so is an older entry of this one, so adding a group again
    // replaces its test.
    std::erase_if(groups_, [group](const Group& g) { return !g.group || g.group == group; });
    groups_.push_back({group, std::move(holds)});
}

bool ProcedureTable::groupHolds(const QObject* control) const {
    return std::any_of(groups_.begin(), groups_.end(),
                       [control](const Group& g) { return g.group && g.holds(control); });
}

bool runWindowProcedure(const QObject* window, const QString& name) {
    const ProcedureTable* table = ProcedureTable::find(window);
    return table && table->run(name);
}
