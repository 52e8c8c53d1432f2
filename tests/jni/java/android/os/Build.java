package android.os;

/** Stands in for the phone's class of this name: the oldest system that gets the current plug-in. */
public final class Build {
    public static final String MANUFACTURER = "Test";
    public static final String MODEL = "Phone 1";

    public static final class VERSION {
        public static final String RELEASE = "7.1.2";
        public static final int SDK_INT = 25;
    }
}
