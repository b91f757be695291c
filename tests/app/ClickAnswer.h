#pragma once

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>

#include <chrono>
#include <optional>

namespace tonelark {

// How long after `since` the window's thread, back in its event loop, handled a click on
// `button`: a press and a release are posted as the windowing system would post them, so
// they are handled only once the thread comes back to the loop. Empty when the click was
// not handled within `limit` at all. What the window promises: it never waits on files, so
// this is short even while they hang.
inline std::optional<std::chrono::milliseconds> clickAnswer(
    QAbstractButton* button, std::chrono::steady_clock::time_point since,
    std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    std::optional<std::chrono::steady_clock::time_point> handled;
    const QMetaObject::Connection seen =
        QObject::connect(button, &QAbstractButton::clicked, [&handled] {
            if (!handled) handled = std::chrono::steady_clock::now();
        });
    const QPoint middle = button->rect().center();
    const QPoint global = button->mapToGlobal(middle);
    QCoreApplication::postEvent(
        button, new QMouseEvent(QEvent::MouseButtonPress, middle, global, Qt::LeftButton,
                                Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(
        button, new QMouseEvent(QEvent::MouseButtonRelease, middle, global, Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier));
    const bool clicked = QTest::qWaitFor([&handled] { return handled.has_value(); },
                                         static_cast<int>(limit.count()));
    QObject::disconnect(seen);
    if (!clicked) return std::nullopt;
    return std::chrono::duration_cast<std::chrono::milliseconds>(*handled - since);
}

}  // namespace tonelark
