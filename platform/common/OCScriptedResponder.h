#pragma once
// A responder for tests and regression scripts: answers from a list in order and records every question.
// A question with no answer left is a surprise: it fails the internal check and takes the default button.
#include "platform/common/OCMessageResponder.h"

#include <deque>
#include <vector>

class OCScriptedResponder final : public OCMessageResponder {
public:
    OCScriptedResponder() = default;
    explicit OCScriptedResponder(std::initializer_list<int> answers) : m_answers(answers) {}

    void AddAnswer(int answer) { m_answers.push_back(answer); }
    int Respond(const OCModalRequest& request) override;

    const std::vector<OCModalRequest>& Asked() const { return m_asked; }
    int Unanswered() const { return static_cast<int>(m_answers.size()); }

private:
    std::deque<int> m_answers;
    std::vector<OCModalRequest> m_asked;
};

// Installs a scripted responder for a scope and puts the previous one back afterwards.
class OCScopedResponder {
public:
    OCScopedResponder(std::initializer_list<int> answers = {});
    ~OCScopedResponder();
    OCScopedResponder(const OCScopedResponder&) = delete;
    OCScopedResponder& operator=(const OCScopedResponder&) = delete;

    OCScriptedResponder& operator*() const { return *m_scripted; }
    OCScriptedResponder* operator->() const { return m_scripted; }

private:
    OCScriptedResponder* m_scripted = nullptr;   // owned by the installed slot while this scope lives
    std::unique_ptr<OCMessageResponder> m_previous;
};
