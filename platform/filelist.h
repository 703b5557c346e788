#pragma once

#include "platform/status.h"

#include <QString>
#include <QStringList>

namespace platform {

// The hidden list of a panel's setting files: the visible regular files of one folder whose names
// end in ".stg", without regard to case, sorted by name, with a selected position. A name that
// is not UTF-8 is listed under its own bytes (platform/filename.h).
class FileList
{
public:
    // Lists `folder`. When the folder cannot be opened the list keeps its former folder, names and
    // selection.
    Status setFolder(const QString& folder);
    // Reads the current folder again, keeping the selection on the same name when it is still
    // there.
    Status refresh();

    [[nodiscard]] const QString& folder() const { return m_folder; }
    [[nodiscard]] const QStringList& names() const { return m_names; }
    // The names for people (shownFileName() of each).
    [[nodiscard]] const QStringList& shownNames() const { return m_shown; }
    [[nodiscard]] int count() const { return static_cast<int>(m_names.size()); }

    // -1 when nothing is selected.
    [[nodiscard]] int selected() const { return m_selected; }
    void setSelected(int position);
    [[nodiscard]] QString selectedName() const;
    // The folder and the selected name; empty when nothing is selected.
    [[nodiscard]] QString selectedPath() const;

private:
    QString m_folder;
    QStringList m_names;
    QStringList m_shown;
    int m_selected = -1;
};

} // namespace platform
