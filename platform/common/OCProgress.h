#pragma once
// OCProgress: the progress of a long operation (a save, an open) as a position in a range, with child slices:
// a slice of the range is handed to a part of the work, which may count in a range of its own. The window that
// shows progress (the status bar) follows every progress through the observer it installs.
#include <QString>
#include <QtGlobal>

#include <vector>

class OCProgress {
public:
    enum class Event { Began, Moved, Ended };
    using Observer = void (*)(const OCProgress&, Event);

    explicit OCProgress(QString text = QString());
    ~OCProgress();
    OCProgress(const OCProgress&) = delete;
    OCProgress& operator=(const OCProgress&) = delete;

    const QString& GetText() const { return m_text; }
    void SetRange(qint64 low, qint64 high);
    qint64 GetLow() const { return m_low; }
    qint64 GetHigh() const { return m_high; }
    void SetStep(qint64 step) { m_step = step; }

    void Begin();
    // Ends the progress; open child slices are closed first.
    void End();
    bool IsActive() const { return m_active; }

    // Moves by one step, or by count units of the innermost open range, never past its end.
    void StepIt();
    void Advance(qint64 count);

    // Hands the next span units of the current range to a part of the work that counts from low to high;
    // UnsetChild closes the slice, leaving the position at its end.
    void SetChild(qint64 span, qint64 low = 0, qint64 high = -1);
    void UnsetChild();

    // Position in the outermost range.
    qint64 GetPosition() const;

    // The program's status display (null: none).
    static void SetObserver(Observer observer);

private:
    struct Slice {
        qint64 start = 0;   // outer position where the slice begins
        qint64 span = 0;    // outer units it covers
        qint64 low = 0;
        qint64 high = 0;
        qint64 pos = 0;     // in low..high
    };
    void Notify(Event event) const;

    QString m_text;
    qint64 m_low = 0;
    qint64 m_high = 100;
    qint64 m_pos = 0;
    qint64 m_step = 1;
    bool m_active = false;
    std::vector<Slice> m_children;
};
