#pragma once

#include "store/ServerAddress.h"

#include <QString>

#include <optional>

namespace brivane::store {

// Where the program's data lives: the program folder (the executable's
// folder, or BRIVANE_HOME when set, or the user's data folder for an
// installed copy and for one whose folder cannot be written), the default
// archive folder "myarcs" in it, and the shared folder that Net.txt may
// name; and where its read-only data (themes, colour lists, alarm sounds to
// pick from) lies.
class ArchiveLocation
{
public:
    static constexpr int kMaxPathText = 128;

    // What decides the folders of a copy of the program.
    struct Place
    {
        QString executableFolder;
        QString brivaneHome;      // BRIVANE_HOME, empty when unset
        QString userDataFolder;   // the user's data folder for this program
        QString sourceDataFolder; // the source tree's read-only data, for a copy run from its build tree
    };
    struct Folders
    {
        // The executable lies in an install prefix that holds the program's
        // read-only data (bin/ beside share/brivane-organizer/): such a copy
        // never writes beside itself, not even when run by root.
        bool installed = false;
        QString programFolder;    // with a trailing separator
        QString sharedDataFolder; // with a trailing separator; empty when there is none
    };
    static Folders foldersFor(const Place& place);
    // The place of this process: its executable, its environment, the
    // user's data folder and the source tree it was built from.
    static Place thisPlace();

    // Gives the process the program's names ("Brivane Organizer" of
    // "Brivane"). An installed copy keeps its archive in the per-user data
    // folder made of them, so every program that looks for the archive, the
    // window and the terminal agenda alike, sets them first.
    static void nameTheProgram();
    // With a trailing separator, as every data path is built on it.
    static QString programFolder();
    // The read-only data of the program, with a trailing separator:
    // share/brivane-organizer/ of the install prefix for an installed copy,
    // the source tree's data/brivane-organizer/ for one run from its build
    // tree; empty when neither exists.
    static QString sharedDataFolder();
    // A file or folder the user may have put in the program folder (an
    // alarm sound, a colour list), else the shared one; the program
    // folder's path when neither exists.
    static QString userOrSharedPath(const QString& programFolder, const QString& relative);
    static QString defaultArchiveFolder(const QString& programFolder);

    // How many characters a text of 128 or more must lose to fit; 0 when it fits.
    static int excessLength(const QString& text);

    struct NetFile
    {
        enum class Problem { None, Unreadable, TooLong, NotAFolder, BadServerAddress };

        bool present = false;   // the switch that says a shared folder is in use
        QString line;           // its first line, the shared folder as written
        QString folder;         // that folder; a relative one is taken from the default folder
        bool folderExists = false;
        Problem problem = Problem::None;
        QString message;        // why the file is refused, for the user
        // Line 1 is a server's address (postgresql://...) instead of a folder.
        std::optional<ServerAddress> server;
    };
    // Reads line 1 of Net.txt. A file that is empty or not text, whose path
    // is longer than the Change button accepts, or that names a file, is
    // refused: the run goes on in the default folder and `message` says why.
    static NetFile readNetFile(const QString& defaultFolder);
    // The Change button's refusal of a path text of 128 characters or more.
    static QString tooLongText(const QString& text);
    // Writes folder + CR LF; the text must be shorter than 128 characters.
    // A new Net.txt is readable by the user only.
    static bool writeNetFile(const QString& defaultFolder, const QString& folder, QString* error = nullptr);
    static bool removeNetFile(const QString& defaultFolder);
    static QString netFilePath(const QString& defaultFolder);
};

} // namespace brivane::store
