#pragma once

#include <QTemporaryDir>

// Points the user's settings (and the session's language variables) at a clean slate for the
// lifetime of a test program, so it never reads or writes the real configuration.
class ScratchSettings
{
public:
    ScratchSettings();
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

// Sets the session's language variables for one test and puts the old values back after.
class LanguageEnvironment
{
public:
    // Every variable not named is unset.
    explicit LanguageEnvironment(const QByteArray &language = {}, const QByteArray &lcAll = {},
                                 const QByteArray &lcMessages = {}, const QByteArray &lang = {});
    ~LanguageEnvironment();

private:
    QList<QPair<QByteArray, QByteArray>> m_saved;
    QList<QByteArray> m_unset;
};
