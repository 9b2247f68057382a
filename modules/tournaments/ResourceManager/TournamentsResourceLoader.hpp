#pragma once

namespace tournaments {

class TournamentsController;

// Downloads a tournament's resource package and loads its bundle; owned by the event controller.
class TournamentsResourceLoader {
public:
    explicit TournamentsResourceLoader(TournamentsController& controller) : _controller(&controller) {}

    void ClearAllData() {}

private:
    TournamentsController* _controller;
};

}  // namespace tournaments
