#pragma once

#include "shell/program.h"

#include <QMainWindow>
#include <QString>

#include <vector>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QVBoxLayout;

namespace shell {

class Navigator;

// frmPADO, the start window of pado: a button and a File menu item for each of the program's
// games. Its load step runs in the constructor and again in every new start window: it reads the
// program's INI file (writing it with the default folders when missing), hands the game folders to
// the navigator, and enables a game's button only when the game's executable is in its folder. A
// game that is not found gets a line in the window that says why, with a link to the Game Folders
// dialog; the check runs again as soon as that dialog has written new folders.
class StartWindow : public QMainWindow
{
    Q_OBJECT

public:
    // `helpDocument` is the help shown on F1 (":/help/pado.html"); `programFolder` is where
    // pado.ini is looked for.
    StartWindow(Navigator& navigator, const Program& program, QString programFolder,
                QString helpDocument, QWidget* parent = nullptr);

private:
    void buildLayout();
    void addNotFoundLines(QWidget* central, QVBoxLayout* layout);
    void buildMenus();
    void load();
    void showGames();
    void centre();
    void exitProgram();
    QPushButton* button(QWidget* parent, const char* name, const QString& caption);
    QAction* action(QMenu* menu, const char* name, const QString& caption);

    Navigator& m_navigator;
    const Program& m_program;
    QString m_programFolder;
    QString m_helpDocument;
    std::vector<QPushButton*> m_games; // one a game, in the program's order
    std::vector<QLabel*> m_notFound;   // the line of each game, shown when it is not found
    QString m_iniProblem;              // why the INI file could not be read, if it could not
    QPushButton* m_exit = nullptr;
};

} // namespace shell
