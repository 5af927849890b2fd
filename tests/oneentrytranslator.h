/*
 * A translator for tests that answers one context and source pair, so a test can see in which
 * context a text is looked up.
 */
#ifndef ONEENTRYTRANSLATOR_H
#define ONEENTRYTRANSLATOR_H

#include <QTranslator>

// Knows one source text in one context, and nothing else.
class OneEntryTranslator : public QTranslator
{
public:
    OneEntryTranslator(const QByteArray &context, const QByteArray &source, const QString &translation)
        : m_context(context), m_source(source), m_translation(translation)
    {
    }

    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *source, const char *, int) const override
    {
        // Any other pair gets a null string, so Qt tries the next translator or keeps the source
        // text.
        return m_context == context && m_source == source ? m_translation : QString();
    }

private:
    QByteArray m_context;
    QByteArray m_source;
    QString m_translation;
};

#endif // ONEENTRYTRANSLATOR_H
