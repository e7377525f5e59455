#pragma once

#include "core/operatorport.h"

#include <QSet>
#include <QString>

// The operator port of the key service, where nobody sits at the desk. The
// first refusal or failure an operation shows is kept for the answer: an
// error box (code and text), a warning, or a question answered No. Only the
// questions a request has been allowed to pass (a further card for a room
// whose guests the property system replaces, ...) are answered Yes; every
// other is answered No, so that a question guards what it always guarded.
// Boxes also go to the standard error stream.
class ServicePort final : public OperatorPort {
public:
    enum class Kind { None, Error, Warning, Declined };

    BoxAnswer messageBox(BoxIcon icon, const QString &caption, const QString &text, BoxButtons buttons,
                         BoxAnswer defaultAnswer) override;
    std::optional<QString> inputBox(const QString &, const QString &, const QString &, bool, int) override
    {
        return std::nullopt;
    }
    void setBusy(bool) override {}

    // Starts a request: nothing kept, no question allowed.
    void reset();
    void allow(const QString &questionCode) { m_allowed.insert(questionCode); }

    Kind kind() const { return m_kind; }
    QString code() const { return m_code; }
    QString text() const { return m_text; }

private:
    void keep(Kind kind, const QString &code, const QString &text);

    QSet<QString> m_allowed;
    Kind m_kind = Kind::None;
    QString m_code;
    QString m_text;
};
