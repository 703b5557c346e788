/*
 * Builds the folders and files that benchmarks run on, and stops the run when a set-up step fails.
 * The makers report failure as false, which callers pass to require().
 */
#include "bench/benchfolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace bench {

// An unreadable file gives an empty array, the same as an empty one.
QByteArray fixture(const char* name)
{
    QFile f(QStringLiteral(PADO_BENCH_DATA "/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates missing parent folders and replaces an existing file; a short write counts as failure.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

bool makeTrackTree(const QString& gameFolder, const tracks::Catalogue& catalogue, int filesPerTrack,
                   const QByteArray& setting, Layout layout)
{
    const bool dos = layout == Layout::Dos;
    // Applied to each name below `gameFolder`, whose own spelling stays:
    // TRACKS/ATLANTA/SETUP0.STG.
    auto spell = [dos](const QString& name) { return dos ? name.toUpper() : name; };
    const QDir base(QDir(gameFolder).filePath(spell(QStringLiteral("tracks"))));
    for (const tracks::TrackEntry& entry : catalogue) {
        const QDir track(base.filePath(spell(QLatin1String(entry.folder))));
        for (int i = 0; i < filesPerTrack; ++i) {
            if (!writeFile(track.filePath(spell(QStringLiteral("setup%1.stg").arg(i))), setting))
                return false;
        }
        if (!writeFile(track.filePath(spell(QStringLiteral("notes.txt"))), "Not a setting.\n"))
            return false;
    }
    return true;
}

bool makeSettingFolder(const QString& folder, int count, const QByteArray& setting)
{
    const QDir dir(folder);
    // With count 10, n runs 0, 9, 8, 7 and so on. A count divisible by 7919 would repeat names and
    // leave fewer files. The product is 64-bit because it passes the int range once i exceeds
    // 271181.
    for (int i = 0; i < count; ++i) {
        // A stride prime to the count writes the names out of order; some in DOS upper case.
        const int n = int((std::int64_t{i} * 7919) % count);
        const QString name = QStringLiteral("setup%1.stg").arg(n, 5, 10, QLatin1Char('0'));
        if (!writeFile(dir.filePath(n % 10 == 0 ? name.toUpper() : name), setting))
            return false;
    }
    return true;
}

void require(bool ok, const char* what)
{
    if (ok)
        return;
    std::fprintf(stderr, "benchmark set-up failed: %s\n", what);
    std::exit(1);
}

} // namespace bench
