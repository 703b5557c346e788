#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace platform {

// The platform's dialog that picks an existing folder, starting in `folder`. Empty when cancelled.
[[nodiscard]] QString getExistingFolder(QWidget* parent, const QString& title,
                                        const QString& folder);

namespace folderdialog {
// Tests: the next dialogs return these folders without showing (an empty one cancels), and the
// folder the last one started in is kept.
void setNextFolders(const QStringList& folders);
[[nodiscard]] QString lastStart();
} // namespace folderdialog

} // namespace platform
