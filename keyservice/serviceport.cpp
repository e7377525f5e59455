/*
 * Answers the operator boxes of an unattended service and keeps the first error, warning or
 * declined question for the request's answer, until reset clears it.
 */
#include "keyservice/serviceport.h"

#include <cstdio>

void ServicePort::reset()
{
    m_allowed.clear();
    m_kind = Kind::None;
    m_code.clear();
    m_text.clear();
}

void ServicePort::keep(Kind kind, const QString &code, const QString &text)
{
    // Only the first is kept: a later box cannot overwrite the reason already held.
    if (m_kind != Kind::None)
        return;
    m_kind = kind;
    m_code = code;
    m_text = text.simplified();
}

BoxAnswer ServicePort::messageBox(BoxIcon icon, const QString &caption, const QString &text, BoxButtons buttons,
                                  BoxAnswer defaultAnswer)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text.simplified()));
    if (buttons != BoxButtons::Ok) {
        // A question whose caption was allowed is answered Yes or Ok; any other is declined and
        // kept.
        if (m_allowed.contains(caption))
            return buttons == BoxButtons::YesNo ? BoxAnswer::Yes : BoxAnswer::Ok;
        keep(Kind::Declined, caption, text);
        return buttons == BoxButtons::YesNo ? BoxAnswer::No : BoxAnswer::Cancel;
    }
    if (icon == BoxIcon::Error)
        keep(Kind::Error, caption, text);
    else if (icon == BoxIcon::Warning)
        keep(Kind::Warning, caption, text);
    return defaultAnswer;
}
