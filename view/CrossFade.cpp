#include "view/CrossFade.h"

std::vector<int> CrossFadeWeights()
{
    std::vector<int> weights;
    for (int weight = 255, step = 1; weight > 1; weight -= step, ++step)
        weights.push_back(weight);
    return weights;
}

void CrossFadeFrame(std::uint8_t* work, const std::uint8_t* oldPicture, const std::uint8_t* newPicture,
                    std::size_t bytes, int weight)
{
    if (!work || !oldPicture || !newPicture)
        return;
    for (std::size_t i = 0; i < bytes; ++i) {
        const int fresh = newPicture[i];
        work[i] = static_cast<std::uint8_t>(fresh + (((oldPicture[i] - fresh) * weight) >> 8));
    }
}
