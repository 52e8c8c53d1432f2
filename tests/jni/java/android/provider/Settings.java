package android.provider;

/** Stands in for the phone's class of this name. */
public final class Settings {
    public static final class Secure {
        public static final String ANDROID_ID = "android_id";

        public static String getString(Object resolver, String name) {
            return resolver != null && ANDROID_ID.equals(name) ? "5D41402ABC4B2A76" : null;
        }
    }
}
