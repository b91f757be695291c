#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

// Answers modal dialogs that an action under test opens. Arm it before the action:
// it polls for the active modal widget, records what it saw, and presses a button.
// Each entry of `answers` answers one modal, in order.
class ModalAnswerer : public QObject {
  public:
    struct Seen {
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QList<QMessageBox::StandardButton> buttons;
    };

    // A function given the modal widget; it must close it (accept, reject or click).
    using Answer = std::function<void(QWidget*)>;

    explicit ModalAnswerer(std::vector<Answer> answers) : answers_(std::move(answers)) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
        timer_.start();
    }

    // Presses the given standard button of a QMessageBox.
    static Answer press(QMessageBox::StandardButton which) {
        return [which](QWidget* w) {
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                if (QAbstractButton* b = box->button(which)) {
                    b->click();
                    return;
                }
            }
            if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
        };
    }

    const std::vector<Seen>& seen() const { return seen_; }
    int count() const { return static_cast<int>(seen_.size()); }

  private:
    void poll() {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w == last_ || !w->isVisible()) return;
        last_ = w;
        Seen s;
        s.title = w->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            s.text = box->text();
            s.icon = box->icon();
            for (QAbstractButton* b : box->buttons()) s.buttons << box->standardButton(b);
        }
        seen_.push_back(s);
        const std::size_t i = seen_.size() - 1;
        if (i < answers_.size()) {
            answers_[i](w);
        } else if (auto* d = qobject_cast<QDialog*>(w)) {
            d->reject();  // an unexpected modal must not hang the test
        }
    }

    std::vector<Answer> answers_;
    std::vector<Seen> seen_;
    QWidget* last_ = nullptr;
    QTimer timer_;
};
