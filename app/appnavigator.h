#pragma once

#include "shell/navigator.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>

namespace app {

// The windows of one program, each made on demand by its factory and destroyed when closed.
class AppNavigator : public QObject, public shell::Navigator
{
public:
    using Factory = std::function<QWidget*(AppNavigator&)>;

    explicit AppNavigator(QObject* parent);

    void add(shell::Window w, Factory factory);
    // The window `w` when it exists.
    [[nodiscard]] QWidget* window(shell::Window w) const;

    void moveTo(shell::Window to, QWidget* from) override;
    void show(shell::Window to) override;
    void exit() override;
    [[nodiscard]] bool has(shell::Window w) const override;

private:
    QWidget* create(shell::Window w);

    std::array<Factory, 3> m_factories;
    std::array<QPointer<QWidget>, 3> m_windows;
};

} // namespace app
