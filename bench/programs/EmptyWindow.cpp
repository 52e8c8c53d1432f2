// The floor: the least that any SDL program does to show a picture. It draws one small texture, because the
// first textured draw is what makes a graphics driver load and compile what drawing pictures needs, and every
// program that shows one pays for that. It says so, and stays until its input ends. Its size is 540 x 960, or
// the width and height given.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const int width = argc == 3 ? std::atoi(argv[1]) : 540;
    const int height = argc == 3 ? std::atoi(argv[2]) : 960;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (SDL_Init(SDL_INIT_VIDEO) != 0 ||
        SDL_CreateWindowAndRenderer(width, height, 0, &window, &renderer) != 0) {
        std::fprintf(stderr, "Cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    constexpr int kSide = 8;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
    std::array<std::uint32_t, kSide * kSide> pixels{};
    pixels.fill(0xFFFFFFFF);
    if (texture == nullptr || SDL_UpdateTexture(texture, nullptr, pixels.data(), kSide * 4) != 0) {
        std::fprintf(stderr, "Cannot make a texture: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RenderClear(renderer);
    const SDL_Rect where{0, 0, kSide, kSide};
    SDL_RenderCopy(renderer, texture, nullptr, &where);
    SDL_RenderPresent(renderer);
    std::puts("ready");
    std::fflush(stdout);
    std::getchar();
    SDL_Quit();
}
