#include "editor/editorlayout.h"

#include "editor/panel.h"
#include "editor/windowstyle.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace editor {
namespace {

QLabel* label(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setFont(style::labelFont());
    return l;
}

// Builds the window's widgets in the order they stand in its focus chain.
class Builder
{
public:
    Builder(QWidget* window, const Game& game, const std::array<Panel*, 2>& panels,
            const EditorActions& actions, bool alone)
        : m_window(window), m_game(game), m_names(game.names), m_panels(panels), m_actions(actions),
          m_alone(alone), m_rowLabels(game.settings.size(), nullptr)
    {}

    EditorLayout build();

private:
    QPushButton* button(const char* name, const QString& caption, QAction* action);
    void addTop(QGridLayout* top);
    QWidget* navigation();
    void addTyres(QGridLayout* tyres);
    void addBoxes(QGridLayout* tyres, QGridLayout* lower, int panel);
    void addPanelButtons(QGridLayout* lower);

    QWidget* m_window;
    const Game& m_game;
    const WindowNames& m_names;
    const std::array<Panel*, 2>& m_panels;
    const EditorActions& m_actions;
    bool m_alone;
    QWidget* m_central = nullptr;
    std::vector<QLabel*> m_rowLabels;
};

EditorLayout Builder::build()
{
    m_central = new QWidget(m_window);
    auto* column = new QVBoxLayout(m_central);
    auto* top = new QGridLayout;
    column->addLayout(top);
    addTop(top);
    auto* tyres = new QGridLayout;
    column->addLayout(tyres);
    addTyres(tyres);
    // The rest: three groups of label and pair, the panel buttons in the middle.
    auto* lower = new QGridLayout;
    column->addLayout(lower);
    for (int p = 1; p <= 2; ++p)
        addBoxes(tyres, lower, p);
    addPanelButtons(lower);
    column->addStretch();
    return {m_central, m_rowLabels};
}

QPushButton* Builder::button(const char* name, const QString& caption, QAction* action)
{
    auto* b = new QPushButton(caption, m_window);
    b->setObjectName(QLatin1String(name));
    b->setFont(style::boxFont());
    QObject::connect(b, &QPushButton::clicked, action, &QAction::trigger);
    return b;
}

// Track and file boxes of both panels, the car picture, and the row of commands.
void Builder::addTop(QGridLayout* top)
{
    for (int p = 0; p < 2; ++p) {
        style::colourBox(m_panels[p]->trackBox(), p + 1);
        style::colourBox(m_panels[p]->fileBox(), p + 1);
        m_panels[p]->trackBox()->setMinimumContentsLength(36);
        m_panels[p]->fileBox()->setMinimumContentsLength(12);
        top->addWidget(m_panels[p]->trackBox(), p, 0, 1, 2);
        top->addWidget(m_panels[p]->fileBox(), p, 3);
    }
    auto* picture = new QLabel(m_central);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(
        QPixmap(QStringLiteral(":/images/%1.png").arg(QLatin1String(m_game.info.key))));
    picture->setAlignment(Qt::AlignCenter);
    top->addWidget(picture, 0, 2, 2, 1);
    top->addWidget(navigation(), 2, 0, 1, 2);
    top->addWidget(
        button("cmdPrintCompare", QStringLiteral("Print &Comparison"), m_actions.printComparison),
        2, 2);
    top->addWidget(button("cmdExit", QStringLiteral("E&xit"), m_actions.closeAndExit), 2, 3);
}

// The navigation buttons, with the title standing behind them; alone, neither is shown.
QWidget* Builder::navigation()
{
    auto* toMain = button(m_names.toMainButton, QStringLiteral("To &Main Menu"), m_actions.toMain);
    auto* toOther =
        button(m_names.toOtherButton, QLatin1String(m_names.toOtherCaption), m_actions.toOther);
    auto* title = new QLabel(
        QString::fromLatin1(m_game.product).split(QString()).join(u' ').trimmed(), m_central);
    title->setObjectName(QLatin1String(m_names.titleLabel));
    title->setFont(style::titleFont());
    title->setAlignment(Qt::AlignCenter);
    auto* navigation = new QWidget(m_central);
    auto* stack = new QStackedLayout(navigation);
    stack->setStackingMode(QStackedLayout::StackAll);
    auto* buttons = new QWidget(navigation);
    buttons->setAutoFillBackground(true); // the title shows nowhere between the buttons
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(toMain);
    row->addWidget(toOther);
    stack->addWidget(buttons);
    // Alone, the title stays out of the layout too: hidden, it would still be measured, its font
    // loaded for that alone.
    if (!m_alone)
        stack->addWidget(title);
    title->lower();
    if (m_alone) {
        for (QWidget* w : {static_cast<QWidget*>(toMain), static_cast<QWidget*>(toOther),
                           static_cast<QWidget*>(title)}) {
            w->hide();
            w->setEnabled(false);
        }
    }
    return navigation;
}

// The tyres: a row a wheel, a pair of columns a setting.
void Builder::addTyres(QGridLayout* tyres)
{
    for (int c = 0; c < 4; ++c)
        tyres->addWidget(label(m_central, QLatin1String(m_names.tyreHeadings[c])), 0, 1 + 2 * c, 1,
                         2);
    const char* wheels[] = {"Right Front:", "Right Rear:", "Left Rear:", "Left Front:"};
    std::array<QLabel*, 4> wheelLabels{};
    for (int w = 0; w < 4; ++w) {
        wheelLabels[w] = label(m_central, QLatin1String(wheels[w]));
        tyres->addWidget(wheelLabels[w], 1 + w, 0);
    }
    for (int i = 0; i < int(m_game.settings.size()); ++i) {
        if (m_game.settings[i].place.block == Block::Tyres)
            m_rowLabels[i] = wheelLabels[m_game.settings[i].place.row];
    }
    if (m_names.lfCamberLabel)
        tyres->addWidget(label(m_central, QLatin1String(m_names.lfCamberLabel)), 3, 5, 1, 2,
                         Qt::AlignBottom);
}

void Builder::addBoxes(QGridLayout* tyres, QGridLayout* lower, int panel)
{
    Panel* p = m_panels[panel - 1];
    for (int i = 0; i < int(m_game.settings.size()); ++i) {
        const Setting& s = m_game.settings[i];
        QComboBox* box = p->valueBox(i);
        style::colourBox(box, panel);
        if (s.place.block == Block::Tyres) {
            tyres->addWidget(box, 1 + s.place.row, 2 * s.place.column + panel);
            continue;
        }
        // Label columns 0, 3 and 7; the middle pair leaves column 4 to the line.
        const int labelColumn[] = {0, 3, 7};
        const int c = labelColumn[s.place.column];
        if (panel == 1) {
            m_rowLabels[i] = label(box->parentWidget(), QLatin1String(s.label));
            lower->addWidget(m_rowLabels[i], s.place.row, c, 1, s.place.column == 1 ? 2 : 1);
        }
        lower->addWidget(box, s.place.row, c + (s.place.column == 1 ? 1 : 0) + panel);
    }
}

// Save, Save As and Print of each panel, either side of a line.
void Builder::addPanelButtons(QGridLayout* lower)
{
    struct Row
    {
        std::array<const char*, 2> names;
        std::array<const char*, 2> captions;
        const std::array<QAction*, 2>& actions;
    };
    const Row rows[] = {
        {{"cmdSave", "cmdSave2"}, {"&Save 1", "Sa&ve 2"}, m_actions.save},
        {{"cmdSaveAs", "cmdSaveAs2"}, {"Save 1 &As", "Sav&e 2 As"}, m_actions.saveAs},
        {{"cmdPrint", "cmdPrint2"}, {"P&rint 1", "Pri&nt 2"}, m_actions.print}};
    for (int r = 0; r < 3; ++r) {
        for (int p = 0; p < 2; ++p) {
            QPushButton* b =
                button(rows[r].names[p], QLatin1String(rows[r].captions[p]), rows[r].actions[p]);
            lower->addWidget(b, m_names.firstButtonRow + r, p == 0 ? 3 : 5, 1, p == 0 ? 1 : 2);
        }
    }
    auto* line = new QFrame(m_central);
    line->setObjectName(QLatin1String(m_names.line));
    line->setFrameShape(QFrame::VLine);
    lower->addWidget(line, m_names.firstButtonRow, 4, 3, 1);
}

} // namespace

EditorLayout buildEditorLayout(QWidget* window, const Game& game,
                               const std::array<Panel*, 2>& panels, const EditorActions& actions,
                               bool alone)
{
    return Builder(window, game, panels, actions, alone).build();
}

} // namespace editor
