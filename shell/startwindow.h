#pragma once

#include <QMainWindow>
#include <QString>

class QAction;
class QMenu;
class QPushButton;

namespace shell {

class Navigator;

// frmPADO, the start window of pado. Its load step runs in the constructor and again in every new
// start window: it reads pado.ini (writing it with the default folders when missing), hands both
// game folders to the navigator, and enables an editor's button only when that game's executable
// is in its folder. A button that cannot be used says why in its tooltip.
class StartWindow : public QMainWindow
{
    Q_OBJECT

public:
    // `helpDocument` is the help shown on F1 (":/help/pado.html"); `programFolder` is where
    // pado.ini is looked for.
    StartWindow(Navigator& navigator, QString programFolder, QString helpDocument,
                QWidget* parent = nullptr);

    static constexpr int IndyCarHelpTopic = 2;
    static constexpr int NascarHelpTopic = 3;

private:
    void buildLayout();
    void buildMenus();
    void load();
    void centre();
    void exitProgram();
    QPushButton* button(QWidget* parent, const char* name, const QString& caption);
    QAction* action(QMenu* menu, const char* name, const QString& caption);

    Navigator& m_navigator;
    QString m_programFolder;
    QString m_helpDocument;
    QPushButton* m_indycar = nullptr;
    QPushButton* m_nascar = nullptr;
    QPushButton* m_exit = nullptr;
};

} // namespace shell
