/*
 * Exercises base::TypeKey, a runtime handle for a class, through a small family of shapes and two
 * classes that declare how they are built. The first test covers identity, names and instance
 * checks; the second goes from a class to its constructors and dependencies, then calls a
 * described constructor and a described lambda with the same argument list.
 */
#include "base/TypeKey.hpp"

#include <gtest/gtest.h>

namespace {

// Both interfaces inherit base::Object virtually, so Square, which derives from both, holds one
// Object and converts to it without ambiguity.
class IShape : public virtual base::Object {
public:
    virtual int Sides() const = 0;
};
class IColored : public virtual base::Object {};

class Square : public IShape, public IColored {
public:
    int Sides() const override { return 4; }
};
class BigSquare : public Square {};

// The two lists name the types in opposite orders: Dependencies starts with Square, the
// constructor with IShape. That lets a test tell which list a result came from.
class Needs : public base::Object {
public:
    using Dependencies = base::TypeList<Square, IShape>;
    using Constructors = base::TypeList<base::Ctor<IShape, Square>>;
    Needs(std::shared_ptr<IShape> neededShape, std::shared_ptr<Square> neededSquare)
        : shape(std::move(neededShape)), square(std::move(neededSquare)) {}
    std::shared_ptr<IShape> shape;
    std::shared_ptr<Square> square;
};
// Declares no lists of its own; the aliases are found through the base class.
class InheritsNeeds : public Needs {
public:
    using Needs::Needs;
};
class TwoWays : public base::Object {
public:
    using Constructors = base::TypeList<base::Ctor<>, base::Ctor<Square>>;
    TwoWays() = default;
    explicit TwoWays(std::shared_ptr<Square>) {}
};

}  // namespace

TEST(TypeKey, EqualityNamesAndInstanceTests) {
    auto square = std::make_shared<BigSquare>();
    EXPECT_EQ(base::TypeKey::Of<IShape>(), base::TypeKey::Of<IShape>());
    EXPECT_FALSE(base::TypeKey::Of<IShape>() == base::TypeKey::Of<IColored>());
    EXPECT_EQ(base::TypeKey::OfObject(*square), base::TypeKey::Of<BigSquare>());
    EXPECT_EQ(base::TypeKey::Of<Square>().ShortName(), "Square");
    EXPECT_EQ(base::TypeKey::Of<Square>().FullName(), "(anonymous namespace)::Square");

    for (auto key : {base::TypeKey::Of<IShape>(), base::TypeKey::Of<IColored>(), base::TypeKey::Of<Square>(),
                     base::TypeKey::Of<BigSquare>()})
        EXPECT_TRUE(key.IsInstance(square.get())) << key.FullName();
    // Needs is also a base::Object, but sharing that root is not enough to count as an instance.
    EXPECT_FALSE(base::TypeKey::Of<Needs>().IsInstance(square.get()));
    EXPECT_FALSE(base::TypeKey::Of<Square>().IsInstance(nullptr));
}

TEST(TypeKey, ConstructorsDependenciesAndCallables) {
    auto deps = base::TypeKey::Of<InheritsNeeds>().Dependencies();
    ASSERT_EQ(deps.size(), 2u);
    EXPECT_EQ(deps[0], base::TypeKey::Of<Square>());

    EXPECT_EQ(base::TypeKey::Of<TwoWays>().Constructors().size(), 2u);
    EXPECT_TRUE(base::TypeKey::Of<IShape>().Constructors().empty());
    // IShape is abstract and lists no constructors, so the result is null. Square lists none
    // either, yet its implicit default constructor is found.
    EXPECT_EQ(base::TypeKey::Of<IShape>().CreateDefault(), nullptr);
    EXPECT_NE(base::TypeKey::Of<Square>().CreateDefault(), nullptr);

    auto ctors = base::TypeKey::Of<Needs>().Constructors();
    ASSERT_EQ(ctors.size(), 1u);
    ASSERT_EQ(ctors[0].parameters.size(), 2u);
    auto square = std::make_shared<Square>();
    // One Square fills both slots, since it is also an IShape.
    std::vector<base::ObjectPtr> args{square, square};
    auto made = base::ObjectCast<Needs>(ctors[0].invoke(args));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->square, square);

    int sides = 0;
    // One parameter is taken by value and the other by const reference; both must be described as
    // plain types.
    auto callable =
        base::DescribeCallable([&](std::shared_ptr<IShape> s, const std::shared_ptr<Square>&) { sides = s->Sides(); });
    ASSERT_EQ(callable.parameters.size(), 2u);
    EXPECT_EQ(callable.parameters[0], base::TypeKey::Of<IShape>());
    callable.invoke(args);
    EXPECT_EQ(sides, 4);
}
