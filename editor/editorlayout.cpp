#include "editor/editorlayout.h"

#include "editor/panel.h"
#include "editor/windowstyle.h"
#include "images/pictures.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>
#include <tuple>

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
    Builder(QWidget* window, const setup::Game& game, const std::array<Panel*, 2>& panels,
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
    void setTabOrder();

    QWidget* m_window;
    const setup::Game& m_game;
    const setup::WindowNames& m_names;
    const std::array<Panel*, 2>& m_panels;
    const EditorActions& m_actions;
    bool m_alone;
    QWidget* m_central = nullptr;
    std::vector<QLabel*> m_rowLabels;
    std::array<std::vector<QWidget*>, 2> m_panelButtons;
    std::vector<QWidget*> m_commonButtons; // navigation, Print Comparison and Exit
};

EditorLayout Builder::build()
{
    m_central = new QWidget(m_window);
    // In a larger window the arrangement stays as it is, at the top in the middle.
    auto* outer = new QGridLayout(m_central);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* area = new QWidget(m_central);
    outer->addWidget(area, 0, 0, Qt::AlignHCenter | Qt::AlignTop);
    auto* column = new QVBoxLayout(area);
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
    setTabOrder();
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
        images::picture(QStringLiteral(":/images/%1.png").arg(QLatin1String(m_game.info.key))));
    picture->setAlignment(Qt::AlignCenter);
    top->addWidget(picture, 0, 2, 2, 1);
    QWidget* nav = navigation();
    auto* printComparison =
        button("cmdPrintCompare", QStringLiteral("Print &Comparison"), m_actions.printComparison);
    auto* exit = button("cmdExit", QStringLiteral("E&xit"), m_actions.closeAndExit);
    m_commonButtons.insert(m_commonButtons.end(), {printComparison, exit});
    if (!m_alone) {
        top->addWidget(nav, 2, 0, 1, 2);
        top->addWidget(printComparison, 2, 2);
        top->addWidget(exit, 2, 3);
        return;
    }
    // Alone, the two commands close up into the place of the hidden navigation.
    nav->hide();
    auto* row = new QHBoxLayout;
    row->addWidget(printComparison);
    row->addWidget(exit);
    top->addLayout(row, 2, 0, 1, 2);
}

// The navigation buttons, with the title standing behind them; alone, neither is shown.
QWidget* Builder::navigation()
{
    auto* toMain = button(m_names.toMainButton, QStringLiteral("To &Main Menu"), m_actions.toMain);
    auto* toOther =
        button(m_names.toOtherButton, QLatin1String(m_names.toOtherCaption), m_actions.toOther);
    m_commonButtons.insert(m_commonButtons.end(), {toMain, toOther});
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
    std::array<QLabel*, 4> wheelLabels{};
    for (int w = 0; w < 4; ++w) {
        wheelLabels[w] = label(m_central, QLatin1String(setup::wheelLabels[w]));
        tyres->addWidget(wheelLabels[w], 1 + w, 0);
    }
    for (int i = 0; i < int(m_game.settings.size()); ++i) {
        if (m_game.settings[i].place.block == setup::Block::Tyres)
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
        const setup::Setting& s = m_game.settings[i];
        ListBox* box = p->valueBox(i);
        style::colourBox(box, panel);
        if (s.place.block == setup::Block::Tyres) {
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
    // Twins equally wide, either side of the line, under the middle group.
    auto* pairs = new QGridLayout;
    pairs->setContentsMargins(0, 0, 0, 0);
    int widest = 0;
    for (int r = 0; r < 3; ++r) {
        for (int p = 0; p < 2; ++p) {
            QPushButton* b =
                button(rows[r].names[p], QLatin1String(rows[r].captions[p]), rows[r].actions[p]);
            pairs->addWidget(b, r, 2 * p);
            m_panelButtons[p].push_back(b);
            widest = std::max(widest, b->sizeHint().width());
        }
    }
    for (const auto& buttons : m_panelButtons) {
        for (QWidget* b : buttons)
            b->setMinimumWidth(widest);
    }
    pairs->setColumnStretch(0, 1);
    pairs->setColumnStretch(2, 1);
    auto* line = new QFrame(m_central);
    line->setObjectName(QLatin1String(m_names.line));
    line->setFrameShape(QFrame::VLine);
    pairs->addWidget(line, 0, 1, 3, 1);
    lower->addLayout(pairs, m_names.firstButtonRow, 3, 3, 4);
}

// Tab walks panel 1, then panel 2, each from its track and file to its boxes as they are read
// (the tyres a wheel at a time, then the groups below from the left) and its buttons; then the
// commands of the top row.
void Builder::setTabOrder()
{
    std::vector<int> reading(m_game.settings.size());
    std::iota(reading.begin(), reading.end(), 0);
    auto key = [this](int i) {
        const setup::Place& at = m_game.settings[i].place;
        return at.block == setup::Block::Tyres ? std::tuple(0, at.row, at.column)
                                               : std::tuple(1, at.column, at.row);
    };
    std::ranges::stable_sort(reading, {}, key);
    std::vector<QWidget*> chain;
    for (int p = 0; p < 2; ++p) {
        chain.insert(chain.end(), {m_panels[p]->trackBox(), m_panels[p]->fileBox()});
        for (int i : reading)
            chain.push_back(m_panels[p]->valueBox(i));
        chain.insert(chain.end(), m_panelButtons[p].begin(), m_panelButtons[p].end());
    }
    chain.insert(chain.end(), m_commonButtons.begin(), m_commonButtons.end());
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

} // namespace

EditorLayout buildEditorLayout(QWidget* window, const setup::Game& game,
                               const std::array<Panel*, 2>& panels, const EditorActions& actions,
                               bool alone)
{
    return Builder(window, game, panels, actions, alone).build();
}

} // namespace editor
