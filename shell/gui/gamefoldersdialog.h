#pragma once

#include "shell/program.h"

#include <QDialog>
#include <QMap>
#include <QString>

#include <vector>

class QGridLayout;
class QLabel;
class QLineEdit;

namespace shell {

class Navigator;

// dlgGameFolders: a program's game folders, a row a game: the folder as the INI file holds it, a
// Browse button and a line that says whether the game is there and how many tracks hold setups.
// OK writes the folders that were changed into the INI file, keeping every other line; a changed
// folder that does not hold its game's executable is refused with the reason.
class GameFoldersDialog : public QDialog
{
    Q_OBJECT

public:
    GameFoldersDialog(const Program& program, QString iniPath, QWidget* parent = nullptr);

    // The folders OK has written, as written, by game key: those that were changed.
    [[nodiscard]] const QMap<QString, QString>& written() const { return m_written; }

    void accept() override;

private:
    struct Row
    {
        const setup::GameInfo* game;
        QString fromIni;
        QLineEdit* field;
        QLabel* state;
    };
    void addRow(const setup::GameInfo& game);
    void showState(const Row& row);
    void browse(const Row& row);

    const Program& m_program;
    QString m_iniPath;
    QGridLayout* m_grid;
    std::vector<Row> m_rows;
    QMap<QString, QString> m_written;
};

// Opens the dialog over `parent` on the folders of the program the navigator holds. After OK the
// navigator holds the new folders and has told every window of the program.
void chooseGameFolders(QWidget* parent, Navigator& navigator);

} // namespace shell
