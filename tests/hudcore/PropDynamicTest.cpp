/*
 * Checks that a property set holds one typed value per name, and that a getter writes its output
 * only when both name and type match.
 */
#include <gtest/gtest.h>

#include "hudlib/HUDPropDynamic.h"

TEST(HudPropDynamic, SettersReplaceOnlyTheirOwnType) {
    CHUDPropDynamic props;
    // false means that nothing was replaced, which covers a new entry as well as a refused type;
    // the reads that follow tell the two apart.
    EXPECT_FALSE(props.SetInt("SaveState", 1)); // added
    EXPECT_TRUE(props.SetInt("SaveState", 0));  // replaced
    std::int32_t i = -1;
    ASSERT_TRUE(props.GetInt("SaveState", i));
    EXPECT_EQ(i, 0);

    EXPECT_FALSE(props.SetBool("SaveState", true)); // type conflict: nothing changes
    bool b = false;
    EXPECT_FALSE(props.GetBool("SaveState", b));
    ASSERT_TRUE(props.GetInt("SaveState", i));
    EXPECT_EQ(i, 0);
    ASSERT_NE(props.Find("SaveState"), nullptr);
    EXPECT_EQ(props.Find("SaveState")->type, CHUDPropDynamic::kInt);

    EXPECT_FALSE(props.SetString("Name", "a"));
    EXPECT_TRUE(props.SetString("Name", std::string("b")));
    EXPECT_FALSE(props.SetFloat("Name", 1.5f));
    EXPECT_FALSE(props.SetFloat("Scale", 1.5f));
    float f = 0;
    ASSERT_TRUE(props.GetFloat("Scale", f));
    EXPECT_FLOAT_EQ(f, 1.5f);
}

TEST(HudPropDynamic, MissingNamesLeaveOutputsAlone) {
    CHUDPropDynamic props;
    std::string s = "kept";
    EXPECT_FALSE(props.GetString("Sound_Show", s));
    EXPECT_EQ(s, "kept");
    props.SetString("Sound_Show", "x");
    std::int32_t i = 7;
    EXPECT_FALSE(props.GetInt("Sound_Show", i)); // read with another type's getter
    EXPECT_EQ(i, 7);
    props.Remove("Sound_Show");
    // Removing an unknown name changes nothing, and Size ends at 0 because the one real entry is
    // gone.
    props.Remove("never there");
    EXPECT_EQ(props.Find("Sound_Show"), nullptr);
    EXPECT_EQ(props.Size(), 0u);
}
