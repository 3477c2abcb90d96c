// A game module that needs a function the program does not have.

void NoSuchEngineFunction(int value);

extern "C" void _prolog()
{
    NoSuchEngineFunction(1);
}
