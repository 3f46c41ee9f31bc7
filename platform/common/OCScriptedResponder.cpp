#include "platform/common/OCScriptedResponder.h"

#include "platform/kernel/Verify.h"

int OCScriptedResponder::Respond(const OCModalRequest& request)
{
    m_asked.push_back(request);
    if (!OC_VERIFY(!m_answers.empty()))
        return OCDefaultAnswer(request.type);
    const int answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

OCScopedResponder::OCScopedResponder(std::initializer_list<int> answers)
{
    auto scripted = std::make_unique<OCScriptedResponder>(answers);
    m_scripted = scripted.get();
    m_previous = OCSetResponder(std::move(scripted));
}

OCScopedResponder::~OCScopedResponder()
{
    OCSetResponder(std::move(m_previous));
}
