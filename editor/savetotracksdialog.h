#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QDialogButtonBox;
class QLineEdit;
class QListWidget;

namespace editor {

// dlgSaveToTracks: which tracks a setup (`what`: "the setup of panel 1") is written into, and under
// which file name. The tracks come unchecked; the name is checked when accepted: a name alone (no
// folder), given the suffix ".stg" when it has none, and a DOS 8.3 name or one the user keeps.
class SaveToTracksDialog : public QDialog
{
    Q_OBJECT

public:
    SaveToTracksDialog(QWidget* parent, const QString& title, const QString& what,
                       const QStringList& tracks, const QString& fileName);

    // The positions in `tracks` of the tracks checked, in their order.
    [[nodiscard]] QList<int> checkedTracks() const;
    [[nodiscard]] QString fileName() const;

    void accept() override;

private:
    void updateButtons();

    QListWidget* m_tracks;
    QLineEdit* m_name;
    QDialogButtonBox* m_buttons;
};

} // namespace editor
