/*
 * Implements the scripted operator. Construction installs the object through SetOperatorPort and
 * destruction hands null to it. Message and input boxes record what they were shown, then take
 * their replies from the queues that answer, input and cancelInput fill in order.
 */
#include "scriptedport.h"

ScriptedPort::ScriptedPort()
{
    SetOperatorPort(this);
}

ScriptedPort::~ScriptedPort()
{
    SetOperatorPort(nullptr);
}

QStringList ScriptedPort::captions() const
{
    QStringList result;
    for (const Box &box : m_boxes)
        result.append(box.caption);
    return result;
}

void ScriptedPort::clear()
{
    m_answers.clear();
    m_inputs.clear();
    m_boxes.clear();
    m_prompts.clear();
    m_offered.clear();
}

BoxAnswer ScriptedPort::messageBox(BoxIcon icon, const QString &caption, const QString &text, BoxButtons,
                                   BoxAnswer defaultAnswer)
{
    m_boxes.append({icon, caption, text});
    // An empty queue returns the caller's preselected answer, so a test queues answers only for
    // the questions it wants to steer, in the order they will be asked.
    return m_answers.isEmpty() ? defaultAnswer : m_answers.dequeue();
}

std::optional<QString> ScriptedPort::inputBox(const QString &, const QString &prompt, const QString &value, bool,
                                              int maxLength)
{
    m_prompts.append(prompt);
    m_typingLimits.append(maxLength);
    m_offered.append(value);
    // A queued cancelInput is a nullopt too, so a cancel in the queue and an empty queue look the
    // same to the caller.
    if (m_inputs.isEmpty())
        return std::nullopt;
    return m_inputs.dequeue();
}
