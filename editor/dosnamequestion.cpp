/*
 * Settles with the user which name a setting file is saved under, before anything is written:
 * these functions only ask and return. An empty result means that the caller should stop.
 * askDosPath takes the file name off a path, lets askDosName settle it and puts the answer back
 * into the folder, with a second question if that name is taken. fileNameAlone checks only the
 * form of a typed name, not the DOS rules.
 */
#include "editor/dosnamequestion.h"

#include "platform/caselookup.h"
#include "platform/dosname.h"
#include "platform/gui/messagebox.h"

#include <QDir>
#include <QFileInfo>

namespace editor {

std::optional<QString> askDosName(QWidget* parent, const QString& name)
{
    if (platform::isDosName(name))
        return name;
    const QString nearest = platform::nearestDosName(name);
    // Keep Name is last whether or not there is a nearest name to offer; the test of the answer
    // below depends on that.
    QStringList buttons{QStringLiteral("Keep Name")};
    if (!nearest.isEmpty())
        buttons.prepend(QStringLiteral("Use ") + nearest);
    const int chosen = platform::chooseVerb(
        parent, QStringLiteral("Not a DOS Name"),
        {QStringLiteral("\"%1\" is not a valid DOS name. The game runs under DOS, which shows it "
                        "only under a shortened name.")
             .arg(name),
         QStringLiteral("A DOS name has up to eight characters, then a dot and up to three more: "
                        "letters, digits and _ - ! # $ % & ' ( ) @ ^ { } ~.")},
        buttons);
    if (chosen < 0)
        return std::nullopt;
    // With two buttons, 0 is the nearest name and 1 keeps the old; with one, 0 keeps it.
    return chosen == buttons.size() - 1 ? name : nearest;
}

std::optional<QString> fileNameAlone(QWidget* parent, const QString& typed)
{
    QString name = typed;
    if (name.contains(u'/') || name.contains(u'\\') || name == QLatin1String(".") ||
        name == QLatin1String("..")) {
        platform::message(parent, QStringLiteral("Not a File Name"),
                          {QStringLiteral("\"%1\" is not the name of a file alone.").arg(name),
                           QStringLiteral("Give a name without a folder, such as race.stg.")});
        return std::nullopt;
    }
    // Any dot counts as a suffix: "race" becomes "race.stg", while "race.txt" stays as typed.
    if (!name.contains(u'.'))
        name += QStringLiteral(".stg");
    return name;
}

std::optional<QString> askDosPath(QWidget* parent, const QString& path)
{
    const QFileInfo info(path);
    const std::optional<QString> name = askDosName(parent, info.fileName());
    // A name left as it was gives back the caller's path untouched, with no question about
    // replacing.
    if (!name || *name == info.fileName())
        return name ? std::optional(path) : std::nullopt;
    // The save dialog asked about the name typed, not this one.
    const QString existing = platform::findEntry(info.absolutePath(), *name);
    if (existing.isEmpty())
        return QDir(info.absolutePath()).filePath(*name);
    const int replace = platform::chooseVerb(
        parent, QStringLiteral("Replace Setting File?"),
        {QStringLiteral("\"%1\" already exists in %2.")
             .arg(QFileInfo(existing).fileName(), QDir::toNativeSeparators(info.absolutePath())),
         QStringLiteral("Replace it?")},
        {QStringLiteral("Replace")});
    // The existing entry's own spelling is returned, so that on a case-sensitive file system the
    // save replaces that file and does not add a second one beside it.
    return replace == 0 ? std::optional(existing) : std::nullopt;
}

} // namespace editor
