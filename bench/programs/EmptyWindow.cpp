// The floor: the least that any SDL program does to show a frame. It says so, and stays until its input ends.

#include <SDL.h>

#include <cstdio>

int main() {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || SDL_CreateWindowAndRenderer(540, 960, 0, &window, &renderer) != 0) {
        std::fprintf(stderr, "Cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    std::puts("ready");
    std::fflush(stdout);
    std::getchar();
    SDL_Quit();
}
