#include "shell/gamepaths.h"

#include "platform/caselookup.h"
#include "platform/profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <vector>

namespace shell {
namespace {

struct Key
{
    QString name;
    QString fallback;
    QString GameFolders::*folder;
};

// The keys of a deliverable, in the order they are written and read.
std::vector<Key> keysOf(Deliverable d)
{
    const Key indycar{QString::fromLatin1(IndyCarKey), QString::fromLatin1(IndyCarDefault),
                      &GameFolders::indycar};
    const Key nascar{QString::fromLatin1(NascarKey), QString::fromLatin1(NascarDefault),
                     &GameFolders::nascar};
    switch (d) {
    case Deliverable::Pado:
        return {indycar, nascar};
    case Deliverable::Braxo:
        return {nascar};
    case Deliverable::Torvek:
        return {indycar};
    }
    return {};
}

} // namespace

QString iniFileName(Deliverable d)
{
    switch (d) {
    case Deliverable::Pado:
        return QStringLiteral("pado.ini");
    case Deliverable::Braxo:
        return QStringLiteral("braxo.ini");
    case Deliverable::Torvek:
        return QStringLiteral("torvek.ini");
    }
    return {};
}

QString iniPath(Deliverable d, const QString& programFolder)
{
    const QString beside = QDir(programFolder).filePath(iniFileName(d));
    if (QFileInfo::exists(beside) || QFileInfo(programFolder).isWritable())
        return beside;
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(config).filePath(QStringLiteral("pado/") + iniFileName(d));
}

GameFolders readPathFromIni(Deliverable d, const QString& programFolder)
{
    GameFolders result;
    result.iniPath = iniPath(d, programFolder);
    const QString section = QString::fromLatin1(IniSection);
    const std::vector<Key> keys = keysOf(d);

    bool readable = true;
    const QFileInfo info(result.iniPath);
    if (!info.exists()) {
        QDir().mkpath(info.absolutePath());
        for (const Key& key : keys) {
            const auto written =
                platform::writeProfileString(result.iniPath, section, key.name, key.fallback);
            if (!written.ok && result.problem.isEmpty())
                result.problem = QStringLiteral("%1 could not be created: %2")
                                     .arg(QDir::toNativeSeparators(result.iniPath), written.error);
        }
        result.created = result.problem.isEmpty();
    } else {
        QFile probe(result.iniPath);
        if (info.isDir() || !probe.open(QIODevice::ReadOnly)) {
            readable = false;
            result.problem =
                QStringLiteral("%1 could not be read: %2")
                    .arg(QDir::toNativeSeparators(result.iniPath),
                         info.isDir() ? QStringLiteral("it is a folder") : probe.errorString());
        }
    }
    if (!readable && d != Deliverable::Pado)
        return result;
    for (const Key& key : keys)
        result.*key.folder =
            platform::readProfileString(result.iniPath, section, key.name, key.fallback);
    return result;
}

bool searchExe(const QString& gameFolder, const QString& exeName)
{
    return platform::isVisibleFile(platform::findEntry(gameFolder, exeName));
}

} // namespace shell
