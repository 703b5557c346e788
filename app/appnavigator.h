#pragma once

#include "shell/navigator.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace app {

// The windows of one program, each made on demand by its factory and destroyed when closed.
class AppNavigator : public QObject, public shell::Navigator
{
public:
    using Factory = std::function<QWidget*(AppNavigator&)>;

    explicit AppNavigator(QObject* parent);

    void add(const shell::Window& w, Factory factory);
    // The window `w` when it exists.
    [[nodiscard]] QWidget* window(const shell::Window& w) const;

    void moveTo(const shell::Window& to, QWidget* from) override;
    void show(const shell::Window& to) override;
    void showFile(const shell::Window& to, int panel, const QString& file) override;
    [[nodiscard]] bool mayExit() override;
    void exit() override;
    [[nodiscard]] bool has(const shell::Window& w) const override;

private:
    QWidget* create(const shell::Window& w);

    // By the window's game key; the start window's is empty.
    QMap<QString, Factory> m_factories;
    QMap<QString, QPointer<QWidget>> m_windows;
};

} // namespace app
