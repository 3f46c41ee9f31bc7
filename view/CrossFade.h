#pragma once
// The cross-fade a view shows when it changes what it draws wholesale (solo scope, clipped mode): the old
// picture fades into the new one over a fixed series of weights.
#include <cstddef>
#include <cstdint>
#include <vector>

// The old picture's weight out of 256 for each frame: 255, then falling by 1, 2, 3, ... while above 1.
std::vector<int> CrossFadeWeights();

// One frame: every byte of work becomes new + ((old - new) * weight >> 8). The three buffers hold bytes each.
void CrossFadeFrame(std::uint8_t* work, const std::uint8_t* oldPicture, const std::uint8_t* newPicture,
                    std::size_t bytes, int weight);
