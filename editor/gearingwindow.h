#pragma once

#include "setup/gearing.h"
#include "setup/setupdocument.h"

#include <QMainWindow>
#include <QString>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace editor {

class EditorWindow;
class GearingChart;

// Where the top speed entered for each track is kept, by the game's key and the track's folder.
// Without them the window keeps what is entered for as long as it lives.
struct TopSpeeds
{
    // Kept in the program's own settings file, by game and track.
    [[nodiscard]] static TopSpeeds inProgramSettings();

    std::function<std::optional<int>(const QString& game, const QString& track)> read;
    std::function<void(const QString& game, const QString& track, std::optional<int> mph)> write;
};

// The gearing of both panels at a glance: a chart of where each gear runs out and how far the
// engine drops at each shift, and a table of the figures with the panels' difference. One per
// editor, which owns it and closes it with itself; it never keeps the program running.
class GearingWindow : public QMainWindow
{
    Q_OBJECT

public:
    GearingWindow(EditorWindow& editor, TopSpeeds topSpeeds);
    ~GearingWindow() override;

    // Shows the gearing window of `editor`, making it the first time with `topSpeeds`.
    static GearingWindow* showFor(EditorWindow& editor, TopSpeeds topSpeeds = {});

    // Shows the gears of the two panels' setups.
    void showPanels(const setup::SetupDocument& one, const setup::SetupDocument& two);
    // The track whose top speed the window uses: its folder (empty for a file outside the
    // game's tracks, whose top speed is not remembered) and its name.
    void setTrack(const QString& folder, const QString& name);

    // What Copy puts on the clipboard: the chart as a picture, the table as tab-separated text.
    [[nodiscard]] QImage picture() const;
    [[nodiscard]] QString tableText() const;

protected:
    bool event(QEvent* event) override;

private:
    // The window's commands, made before the menus and buttons that trigger them.
    struct Actions
    {
        QAction* copy;
        QAction* savePicture;
        QAction* close;
    };
    [[nodiscard]] Actions createActions();
    void buildMenus(const Actions& actions);
    [[nodiscard]] QWidget* buildTopSpeedRow();
    [[nodiscard]] QWidget* buildButtonRow(const Actions& actions);
    void buildTable();
    // Follows the editor's panels: what their change signals call. Hidden, the window reads them
    // once it shows again.
    void followEditor();
    void readEditor();
    void topSpeedEdited();
    [[nodiscard]] std::optional<int> topSpeed() const;
    void refresh();
    void fillTable(const setup::Gearing& g);
    void fillRow(int gear, const setup::Gearing& g);
    void fillHeaders(const setup::Gearing& g);
    void sizeColumns();
    void fillNotes(const setup::Gearing& g);
    void copy();
    void savePicture();

    EditorWindow& m_editor;
    const setup::Game& m_game;
    TopSpeeds m_topSpeeds;
    GearingChart* m_chart = nullptr;
    QTableWidget* m_table = nullptr;
    QLabel* m_topSpeedLabel = nullptr;
    QLineEdit* m_topSpeed = nullptr;
    QLabel* m_notes = nullptr;
    std::map<QString, int> m_kept; // the top speeds entered, without TopSpeeds to keep them
    std::array<std::vector<setup::Ratio>, 2> m_ratios;
    std::array<QString, 2> m_files; // each panel's file, "no file"; empty without a setup
    QString m_trackFolder;
    bool m_stale = true; // the panels changed while the window was hidden
    bool m_headersInMph = false;
};

} // namespace editor
