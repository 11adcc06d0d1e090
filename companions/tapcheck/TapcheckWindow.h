#pragma once

#include <QWidget>

#include <cstdint>

class QKeyEvent;
class QPushButton;
class QTreeWidget;

namespace tarvo {

class Clock;

// Tapcheck's window: every key press and release it receives becomes a line of
// its list, Tab, Return and Escape included. Only the window itself takes the
// keyboard focus, so no key is taken by a control.
class TapcheckWindow : public QWidget {
    Q_OBJECT

  public:
    explicit TapcheckWindow(Clock& clock, QWidget* parent = nullptr);

    void Clear();

  protected:
    bool event(QEvent* event) override;

  private:
    void AddRow(const QKeyEvent& key);

    Clock& clock_;
    std::int64_t start_;
    QTreeWidget* lstKeys = nullptr;
    QPushButton* btnClear = nullptr;
};

} // namespace tarvo
