/*
 * Defines the fixed list of button roles, each a section and a command joined by a dot, and fills
 * a ButtonPictures from a theme folder's bitmap files. applyButtonFiles loads files and copies
 * pictures between roles in a set order, so a later load for a role replaces what an earlier file
 * or copy put there. Shared files come first. Group files such as add.bmp then override them
 * across sections. Per-section files come last. A file that fails to load leaves its role as it
 * was, and in the group step the copies run only when the group file loaded.
 */
#include "themes/ButtonPictures.h"

#include "themes/PictureFile.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace brivane::themes {

namespace {

const QStringList kListSections = {u"day"_s, u"year"_s, u"month"_s,
                                   u"week"_s};

// Joins a section and a command into a role name: r("note", "find") gives note.find.
QString r(const QString& section, const char* command)
{
    return section + QLatin1Char('.') + QLatin1String(command);
}

} // namespace

// Built once on first call and returned by reference from then on.
const QStringList& ButtonPictures::roles()
{
    static const QStringList all = [] {
        QStringList list;
        for (const char* bar : {"about", "fix", "refresh", "iconize", "minimize", "maximize", "kill"})
            list << r(u"bar"_s, bar);
        for (const char* today : {"hint", "add", "del", "mod", "exp", "chk", "origin", "back", "next", "today", "cal",
                                  "print"})
            list << r(u"today"_s, today);
        for (const QString& section : kListSections) {
            for (const char* command : {"hint", "add", "del", "mod", "dup", "invert", "print"})
                list << r(section, command);
        }
        for (const char* contact : {"hint", "add", "del", "mod", "imp", "exp", "dup", "email", "phone", "web", "map",
                                    "invert", "print"})
            list << r(u"contact"_s, contact);
        for (const char* note : {"hint", "add", "del", "mod", "hidelist", "save", "imp", "exp", "breakline",
                                 "format", "restore", "find", "print", "dup", "invert"})
            list << r(u"note"_s, note);
        for (const char* todo : {"hint", "add", "del", "mod", "dup", "exp", "chk", "invert", "print"})
            list << r(u"todo"_s, todo);
        for (const char* option : {"hint", "manual", "web", "fb", "piggy", "keyopen", "keyclose"})
            list << r(u"option"_s, option);
        return list;
    }();
    return all;
}

bool ButtonPictures::load(const QString& folder, const QString& file, const QString& role)
{
    // A null image returns false and leaves the role untouched; the group step relies on this to
    // skip its copies.
    const QImage image = loadThemePicture(QDir(folder).filePath(file));
    if (image.isNull())
        return false;
    m_pictures.insert(role, image);
    return true;
}

void applyButtonFiles(const QString& folder, ButtonPictures& p)
{
    const auto load = [&](const QString& file, const QString& role) { return p.load(folder, file, role); };
    // Files are named prefix_command.bmp and roles section.command, so note_find.bmp fills
    // note.find.
    const auto loadSection = [&](const QString& prefix, const QString& section, const QStringList& commands) {
        for (const QString& command : commands)
            load(prefix + QLatin1Char('_') + command + u".bmp"_s, section + QLatin1Char('.') + command);
    };
    const QString today = u"today"_s;
    const QString day = u"day"_s;

    // Title bar and the Today hint.
    for (const char* bar : {"about", "fix", "refresh", "iconize", "minimize", "maximize", "kill"})
        load(u"bo_"_s + QLatin1String(bar) + u".bmp"_s, r(u"bar"_s, bar));
    load(u"help_hint.bmp"_s, r(today, "hint"));
    // Today's hint picture is copied to every other section's hint role; a section's own hint
    // file, if one loads later, replaces it.
    for (const QString& section : kListSections + QStringList{u"contact"_s, u"note"_s,
                                                              u"todo"_s, u"option"_s})
        p.copy(r(today, "hint"), section + u".hint"_s);

    // Today, then the task lists from it.
    for (const char* command : {"add", "del", "mod", "exp", "chk", "origin", "back", "next", "today", "cal"})
        load(u"date_"_s + QLatin1String(command) + u".bmp"_s, r(today, command));
    load(u"print.bmp"_s, r(today, "print"));
    // Day takes today's add, del, mod and print and has its own invert and dup files. Year, month
    // and week (kListSections.mid(1)) then copy all six.
    for (const char* command : {"add", "del", "mod", "print"})
        p.copy(r(today, command), r(day, command));
    load(u"invert.bmp"_s, r(day, "invert"));
    load(u"date_dup.bmp"_s, r(day, "dup"));
    for (const QString& section : kListSections.mid(1)) {
        for (const char* command : {"add", "del", "mod", "print"})
            p.copy(r(today, command), r(section, command));
        p.copy(r(day, "dup"), r(section, "dup"));
        p.copy(r(day, "invert"), r(section, "invert"));
    }
    p.copy(r(today, "print"), u"contact.print"_s);

    // Contacts, Notes, To Do, Options.
    loadSection(u"contact"_s, u"contact"_s,
                {u"add"_s, u"del"_s, u"mod"_s, u"imp"_s,
                 u"exp"_s, u"dup"_s, u"email"_s, u"phone"_s,
                 u"web"_s, u"map"_s});
    for (const char* section : {"contact", "todo", "note"})
        p.copy(r(day, "invert"), QLatin1String(section) + u".invert"_s);
    p.copy(r(day, "dup"), u"note.dup"_s);
    loadSection(u"note"_s, u"note"_s,
                {u"add"_s, u"del"_s, u"mod"_s, u"hidelist"_s,
                 u"save"_s, u"imp"_s, u"exp"_s, u"breakline"_s,
                 u"format"_s, u"restore"_s, u"find"_s});
    p.copy(r(today, "print"), u"note.print"_s);
    loadSection(u"todo"_s, u"todo"_s,
                {u"add"_s, u"del"_s, u"mod"_s, u"dup"_s,
                 u"exp"_s, u"chk"_s});
    load(u"help_manual.bmp"_s, u"option.manual"_s);
    load(u"help_web.bmp"_s, u"option.web"_s);
    p.copy(r(today, "print"), u"todo.print"_s);

    // Group files dress one button and are copied to its kin.
    const QStringList everyInsertSection = {u"day"_s,     u"year"_s, u"week"_s,
                                            u"month"_s,   u"contact"_s,
                                            u"note"_s,    u"todo"_s};
    for (const char* command : {"add", "del", "mod"}) {
        if (load(QLatin1String(command) + u".bmp"_s, r(today, command))) {
            for (const QString& section : everyInsertSection)
                p.copy(r(today, command), r(section, command));
        }
    }
    if (load(u"dup.bmp"_s, r(day, "dup"))) {
        for (const char* section : {"year", "week", "month", "contact", "todo", "note"})
            p.copy(r(day, "dup"), QLatin1String(section) + u".dup"_s);
    }
    if (load(u"imp.bmp"_s, u"contact.imp"_s))
        p.copy(u"contact.imp"_s, u"note.imp"_s);
    if (load(u"exp.bmp"_s, u"contact.exp"_s)) {
        for (const char* section : {"today", "note", "todo"})
            p.copy(u"contact.exp"_s, QLatin1String(section) + u".exp"_s);
    }
    if (load(u"chk.bmp"_s, r(today, "chk")))
        p.copy(r(today, "chk"), u"todo.chk"_s);
    load(u"fb.bmp"_s, u"option.fb"_s);
    if (load(u"key.bmp"_s, u"option.keyopen"_s))
        p.copy(u"option.keyopen"_s, u"option.keyclose"_s);
    load(u"piggy.bmp"_s, u"option.piggy"_s);

    // Finer files, one button each.
    loadSection(u"contact"_s, u"contact"_s,
                {u"invert"_s, u"print"_s, u"hint"_s});
    loadSection(u"note"_s, u"note"_s,
                {u"print"_s, u"hint"_s, u"dup"_s, u"invert"_s});
    loadSection(u"todo"_s, u"todo"_s,
                {u"invert"_s, u"print"_s, u"hint"_s});
    loadSection(today, today,
                {u"add"_s, u"mod"_s, u"del"_s, u"exp"_s,
                 u"print"_s, u"hint"_s});
    load(u"option_hint.bmp"_s, u"option.hint"_s);
    // Each list section, day included, may override all seven of its commands, hint among them.
    for (const QString& section : kListSections) {
        loadSection(section, section,
                    {u"add"_s, u"del"_s, u"mod"_s, u"dup"_s,
                     u"invert"_s, u"print"_s, u"hint"_s});
    }
}

bool holdsTwoPictures(const QImage& image)
{
    return image.width() >= 39;
}

QStringList ownCountRoles()
{
    return {u"option.fb"_s, u"option.piggy"_s, u"option.web"_s,
            u"option.manual"_s, u"option.hint"_s};
}

} // namespace brivane::themes
