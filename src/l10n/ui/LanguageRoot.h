#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

// Holds the whole content of one window and builds it again from scratch whenever the
// interface language changes, so every catalog text inside is read anew and view-local state
// (an open form, a pending confirmation) starts over, as after opening the window fresh.
class LanguageRoot : public QWidget
{
    Q_OBJECT
public:
    using ContentFactory = std::function<QWidget *()>;

    // `build` makes the content; it is called now and after every language change. The root
    // takes ownership of what it returns.
    explicit LanguageRoot(ContentFactory build, QWidget *parent = nullptr);

    QWidget *content() const { return m_content; }

Q_SIGNALS:
    // The new content is in place (the window may want to adjust its size to it).
    void contentRebuilt(QWidget *content);

private:
    void rebuild();

    ContentFactory m_build;
    QPointer<QWidget> m_content;
};
