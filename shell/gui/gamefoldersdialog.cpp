/*
 * Lets the user edit the folder of each game of a program and writes the changed ones to the INI
 * file. The constructor builds the rows through addRow, which keeps each field's starting text in
 * m_rows; showState checks a row again at every edit. On OK, accept compares the fields with their
 * starting texts, checks and writes the differences, and only then keeps them in m_written, from
 * which chooseGameFolders updates the navigator.
 */
#include "shell/gui/gamefoldersdialog.h"

#include "platform/gui/buttonpress.h"
#include "platform/gui/filedialog.h"
#include "platform/gui/helpviewer.h"
#include "platform/gui/messagebox.h"
#include "platform/profile.h"
#include "shell/gamepaths.h"
#include "shell/helptopics.h"
#include "shell/navigator.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {
namespace {

constexpr int FieldCharacters = 48;

QString title()
{
    return QStringLiteral("Game Folders");
}

// Only objectSuffix tells the rows' object names apart, so the games of one program need different
// ones.
QString rowName(const char* stem, const setup::GameInfo& game)
{
    return QLatin1String(stem) + QLatin1String(game.objectSuffix);
}

} // namespace

GameFoldersDialog::GameFoldersDialog(const Program& program, QString iniPath, QWidget* parent)
    : QDialog(parent), m_program(program), m_iniPath(std::move(iniPath)), m_grid(new QGridLayout)
{
    setObjectName(QStringLiteral("dlgGameFolders"));
    setWindowTitle(title());
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(
        QStringLiteral("Each game's folder is the one that holds its program; the setups lie "
                       "below it, in tracks."),
        this));
    // The grid was made without a parent; this puts it under the dialog's layout, which then owns
    // it.
    column->addLayout(m_grid);
    for (const setup::GameInfo* game : m_program.games)
        addRow(*game);
    auto* where =
        new QLabel(QStringLiteral("Kept in %1").arg(QDir::toNativeSeparators(m_iniPath)), this);
    where->setObjectName(QStringLiteral("lblIniFile"));
    where->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(where);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    column->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &GameFoldersDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &GameFoldersDialog::reject);
    platform::pressButtonsWithEnter(this);
    platform::installWindowHelp(this, parent, help::GameFolders);
}

void GameFoldersDialog::addRow(const setup::GameInfo& game)
{
    // An empty grid already counts one row, so the first game takes rows 1 and 2, the next 3 and
    // 4.
    const int r = m_grid->rowCount();
    auto* name = new QLabel(QLatin1String(game.name) + u':', this);
    auto* field = new QLineEdit(this);
    field->setObjectName(rowName("txtFolder", game));
    field->setMinimumWidth(field->fontMetrics().averageCharWidth() * FieldCharacters);
    name->setBuddy(field);
    auto* browse = new QPushButton(QStringLiteral("Browse..."), this);
    browse->setObjectName(rowName("cmdBrowse", game));
    // Spoken apart from the other rows' buttons.
    browse->setAccessibleName(
        QStringLiteral("Browse for the %1 folder").arg(QLatin1String(game.name)));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter in a field could
    // then press this one instead of OK.
    browse->setAutoDefault(false);
    auto* state = new QLabel(this);
    state->setObjectName(rowName("lblFolder", game));
    m_grid->addWidget(name, r, 0);
    m_grid->addWidget(field, r, 1);
    m_grid->addWidget(browse, r, 2);
    m_grid->addWidget(state, r + 1, 1, 1, 2);

    const QString key = QLatin1String(game.iniKey);
    const QString fromIni = platform::readProfileString(m_iniPath, QLatin1String(IniSection), key,
                                                        QLatin1String(game.defaultFolder));
    m_rows.push_back({&game, fromIni, field, state});
    // The handlers below capture this copy, as a reference into m_rows could dangle once a later
    // row makes it grow.
    const Row row = m_rows.back();
    field->setText(fromIni);
    // The text was set before textChanged is connected, so the first check has to be made by hand.
    showState(row);
    connect(field, &QLineEdit::textChanged, this, [this, row] { showState(row); });
    connect(browse, &QPushButton::clicked, this, [this, row] { this->browse(row); });
}

void GameFoldersDialog::showState(const Row& row)
{
    const FolderState state = checkGameFolder(*row.game, row.field->text());
    row.state->setText(state.line);
    // Starts from the dialog's palette each time, so a row that becomes valid loses its red.
    QPalette p = palette();
    if (!state.holdsGame)
        p.setColor(QPalette::WindowText, QColor(160, 0, 0));
    row.state->setPalette(p);
}

void GameFoldersDialog::browse(const Row& row)
{
    const QString typed = expandHome(row.field->text().trimmed());
    const QString start = QFileInfo(typed).isDir() ? typed : QDir::homePath();
    const QString chosen = platform::getExistingFolder(
        this, QStringLiteral("%1 Folder").arg(QLatin1String(row.game->name)), start);
    // Empty when nothing was chosen, and the field then stays. Otherwise setText emits textChanged
    // when the text differs, which checks the row again.
    if (!chosen.isEmpty())
        row.field->setText(QDir::toNativeSeparators(chosen));
}

void GameFoldersDialog::accept()
{
    // Only what was changed is checked and written: a game that is not installed keeps its line.
    QStringList refused;
    QList<platform::ProfileEntry> entries;
    QMap<QString, QString> changed;
    QLineEdit* first = nullptr;
    for (const Row& row : m_rows) {
        const QString typed = row.field->text().trimmed();
        // Compares texts, not folders: replacing "~/GAME" by its full path counts as a change.
        if (typed == row.fromIni)
            continue;
        const FolderState state = checkGameFolder(*row.game, typed);
        if (!state.holdsGame) {
            refused.append(platform::sentence(
                QStringLiteral("%1: %2").arg(QLatin1String(row.game->name), state.line)));
            first = first ? first : row.field;
        }
        // The file takes the entry by iniKey, the navigator by key; both get the text as typed,
        // with "~/" unexpanded.
        entries.append({QLatin1String(row.game->iniKey), typed});
        changed[QLatin1String(row.game->key)] = typed;
    }
    // One refused row holds back all changes. `first` is set whenever `refused` has a line, so it
    // is not null here.
    if (!refused.isEmpty()) {
        platform::message(this, title(),
                          refused << QStringLiteral("Nothing was written: give each game the "
                                                    "folder that holds its program, or Cancel."));
        first->setFocus();
        return;
    }
    // With nothing changed the file is left alone and the dialog still closes as accepted.
    if (!entries.isEmpty()) {
        const platform::Status written =
            platform::writeProfileString(m_iniPath, QLatin1String(IniSection), entries);
        if (!written.ok()) {
            platform::message(
                this, title(),
                {platform::sentence(QStringLiteral("%1 could not be written: %2")
                                        .arg(QDir::toNativeSeparators(m_iniPath), written.error())),
                 QStringLiteral("The game folders stay as they were; press OK again once the "
                                "file can be written, or Cancel.")});
            return;
        }
    }
    // Must precede QDialog::accept, whose accepted signal runs the handler that reads these
    // folders.
    m_written = changed;
    QDialog::accept();
}

void chooseGameFolders(QWidget* parent, Navigator& navigator)
{
    if (!navigator.program())
        return;
    auto* dialog = new GameFoldersDialog(*navigator.program(), navigator.iniPath(), parent);
    // open() returns at once, so the dialog lives on the heap and deletes itself when closed. The
    // navigator is captured by reference and must outlive it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QDialog::accepted, dialog, [dialog, &navigator] {
        const QMap<QString, QString>& folders = dialog->written();
        for (auto it = folders.cbegin(); it != folders.cend(); ++it)
            navigator.setGameFolder(it.key(), expandHome(it.value()));
        // Called once after all folders are set, and also when none was changed.
        navigator.foldersChanged();
    });
    dialog->open();
}

} // namespace shell
