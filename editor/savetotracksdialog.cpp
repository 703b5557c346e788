/*
 * Asks which tracks a setup goes to and under what file name. Changes to the check marks or the
 * name decide whether Save is enabled, and accepting runs the name through two further checks
 * before the dialog closes. The caller reads the tracks and the name from the widgets after the
 * dialog has been accepted.
 */
#include "editor/savetotracksdialog.h"

#include "editor/dosnamequestion.h"
#include "platform/gui/buttonpress.h"
#include "platform/gui/helpviewer.h"
#include "platform/gui/messagebox.h"
#include "shell/helptopics.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace editor {

SaveToTracksDialog::SaveToTracksDialog(QWidget* parent, const QString& title, const QString& what,
                                       const QStringList& tracks, const QString& fileName)
    : QDialog(parent), m_tracks(new QListWidget(this)), m_name(new QLineEdit(fileName, this)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this))
{
    setObjectName(QStringLiteral("dlgSaveToTracks"));
    setWindowTitle(title);
    m_tracks->setObjectName(QStringLiteral("lstTracks"));
    m_name->setObjectName(QStringLiteral("txtFileName"));
    for (const QString& track : tracks) {
        // An item made with the list as its parent is appended to it, so its row equals its
        // position in `tracks`. checkedTracks relies on this; sorting the list would break it.
        auto* item = new QListWidgetItem(track, m_tracks);
        // Leaving out Qt::ItemIsSelectable means that a row can be checked but not selected, so
        // the check mark is the one sign of choice.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(
        QStringLiteral("Write %1 into the folder of each track checked:").arg(what), this);
    heading->setBuddy(m_tracks);
    layout->addWidget(heading);
    layout->addWidget(m_tracks);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&File name:"), m_name);
    layout->addLayout(form);
    layout->addWidget(m_buttons);
    // QDialog::accept is virtual, so pressing Save runs the override below with its name checks.
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_tracks, &QListWidget::itemChanged, this, &SaveToTracksDialog::updateButtons);
    connect(m_name, &QLineEdit::textChanged, this, &SaveToTracksDialog::updateButtons);
    // The signals were connected after the list and the name were filled, so the first state has
    // to be set by hand. With no track checked, Save starts disabled.
    updateButtons();
    platform::pressButtonsWithEnter(this);
    platform::installWindowHelp(this, parent, shell::help::SaveToTracks);
}

QList<int> SaveToTracksDialog::checkedTracks() const
{
    QList<int> checked;
    for (int i = 0; i < m_tracks->count(); ++i) {
        if (m_tracks->item(i)->checkState() == Qt::Checked)
            checked.append(i);
    }
    return checked;
}

// After an accepted dialog this is the checked name, because accept writes it back into the box.
QString SaveToTracksDialog::fileName() const
{
    return m_name->text();
}

void SaveToTracksDialog::updateButtons()
{
    // Trimming here just tells a blank name from a real one; the text in the box keeps its spaces.
    m_buttons->button(QDialogButtonBox::Save)
        ->setEnabled(!checkedTracks().isEmpty() && !m_name->text().trimmed().isEmpty());
}

void SaveToTracksDialog::accept()
{
    // No name from this first check leaves the dialog open for another try, whereas no name from
    // the second closes it as cancelled.
    const std::optional<QString> name = fileNameAlone(this, m_name->text());
    if (!name)
        return;
    const std::optional<QString> dosName = askDosName(this, *name);
    if (!dosName) {
        reject(); // the save is cancelled: nothing is written
        return;
    }
    // This must come before the base accept, which ends exec: the caller then takes the name from
    // this box.
    m_name->setText(*dosName);
    QDialog::accept();
}

} // namespace editor
